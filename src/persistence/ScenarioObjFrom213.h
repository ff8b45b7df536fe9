#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/QuestObjFrom213.h"

namespace inkvale {

// One scenario with progress inside the save. Its score is written for the log only: the
// loader recomputes it from the quests.
struct ScenarioObjFrom213 {
    std::optional<std::string> name;
    std::int32_t score = 0;
    std::optional<std::vector<QuestObjFrom213>> quests;

    // The debug log text: name, score and each quest's text.
    [[nodiscard]] std::string toString() const;
    friend bool operator==(const ScenarioObjFrom213&, const ScenarioObjFrom213&) = default;
};

}  // namespace inkvale
