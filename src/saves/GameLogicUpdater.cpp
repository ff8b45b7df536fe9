#include "saves/GameLogicUpdater.h"

namespace inkvale {

// GameLogicUpdater is not built yet.

}  // namespace inkvale
