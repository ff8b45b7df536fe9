#include "saves/Loader.h"

namespace inkvale {

// Loader is not built yet.

}  // namespace inkvale
