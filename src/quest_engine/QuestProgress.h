#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ChangedItemObj.h"
#include "QuestForkPoint.h"

namespace inkvale {

// The type of the save root's "quest_progress" member. The game writes that member absent
// and never reads it; the record stays so that the save keeps its shape for older copies.
struct QuestProgress {
    std::optional<std::string> questName;
    std::optional<std::string> questNumber;
    std::optional<std::string> textHistory;
    // Step ids in the list form of QuestForkPoint.
    std::optional<std::string> passedSteps;
    std::optional<QuestForkPoint> lastForkPoint;
    std::optional<std::vector<ChangedItemObj>> items;

    QuestProgress() = default;
    QuestProgress(std::optional<std::string> questName, std::optional<std::string> questNumber,
                  std::optional<std::string> passedSteps,
                  std::optional<std::vector<ChangedItemObj>> items,
                  std::optional<QuestForkPoint> lastForkPoint,
                  std::optional<std::string> textHistory);

    // The debug log text: each member labelled, the fork point's own text (or
    // "\nlastForkPoint: null") and the items under their heading ("null" when absent).
    [[nodiscard]] std::string toString() const;

    friend bool operator==(const QuestProgress&, const QuestProgress&) = default;
};

}  // namespace inkvale
