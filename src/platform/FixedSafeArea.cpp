/*
 * Stores the insets given at construction, which insets() returns until setInsets() replaces them.
 */
#include "FixedSafeArea.h"

namespace inkvale {

FixedSafeArea::FixedSafeArea(SafeAreaInsets insets) : insets_(insets) {}

}  // namespace inkvale
