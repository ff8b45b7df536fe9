#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/QuestForkPoint.h"

namespace inkvale {

// One started quest inside the save: the player's progress in it. Quests never started are
// not saved at all.
struct QuestObjFrom213 {
    std::optional<std::string> name;
    std::int32_t id = 0;
    // At least 1 in a record the game writes; a record with 0 ends its scenario's list.
    std::int32_t attempts = 0;
    // "True" or "False".
    std::optional<std::string> is_passed;
    std::optional<std::string> item_text;
    std::optional<QuestForkPoint> quest_progress;
    std::optional<std::vector<ChangedItemObj>> items;
    std::optional<QuestForkPoint> bookmark;
    std::optional<std::vector<std::int32_t>> foundSuccessfulEnds;

    // The debug log text: every member labelled, then the progress point and the items.
    [[nodiscard]] std::string toString() const;
    friend bool operator==(const QuestObjFrom213&, const QuestObjFrom213&) = default;
};

}  // namespace inkvale
