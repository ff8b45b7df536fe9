/*
 * Asks the bound SafeArea on every call, so no insets are cached.
 */
#include "SafeArea.h"

#include "Binding.h"

namespace inkvale {

SafeAreaInsets SafeArea::current() {
    const SafeArea* bound = Binding<SafeArea>::bound();
    return bound != nullptr ? bound->insets() : SafeAreaInsets{};
}

}  // namespace inkvale
