#include "saves/DefaultProgressInitializer.h"

namespace inkvale {

// DefaultProgressInitializer is not built yet.

}  // namespace inkvale
