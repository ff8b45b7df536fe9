#include "saves/Migration_296.h"

namespace inkvale {

// Migration_296 is not built yet.

}  // namespace inkvale
