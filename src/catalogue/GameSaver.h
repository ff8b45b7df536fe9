#pragma once

#include <optional>

#include "catalogue/Scenario.h"

namespace inkvale {

// Writes the save file from the live scenarios and the rest of the running game. The save
// issue implements it; GameControl's save trigger calls it. Whether a save is refused
// (while loading) is the writer's rule.
class GameSaver {
public:
    virtual ~GameSaver() = default;
    // `scenarios` is absent until the save was loaded.
    virtual void save(const std::optional<LiveScenarios>& scenarios) = 0;
};

}  // namespace inkvale
