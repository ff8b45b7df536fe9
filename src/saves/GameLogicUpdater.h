#pragma once

#include <cstdint>

#include "catalogue/Scenario.h"

namespace inkvale {

// Brings a save last played with an older version up to what the game expects now; each
// step keys on the last played version and leaves newer saves alone.
class GameLogicUpdater {
public:
    GameLogicUpdater() = delete;

    static void runGameLogicUpdate(std::int32_t lastPlayedVersion, LiveScenarios& scenarios);
};

}  // namespace inkvale
