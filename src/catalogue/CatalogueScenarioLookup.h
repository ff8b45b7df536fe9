#pragma once

#include <string>
#include <string_view>

#include "quest_engine/ScenarioLookup.h"

namespace inkvale {

// Answers the quest engine's question "which scenario owns this quest" from the built-in
// catalogue. app/ binds one with QuestEngineServices::bindScenarioLookup.
class CatalogueScenarioLookup final : public ScenarioLookup {
public:
    [[nodiscard]] std::string getScenarioName(std::string_view questName) const override;
};

}  // namespace inkvale
