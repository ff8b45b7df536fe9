/*
 * Builds a quest progress record by moving its optional parts into the members, and renders it as
 * labelled text.
 */
#include "QuestProgress.h"

#include <utility>

namespace inkvale {

// The parameters come in a different order from the members, so check each position: passedSteps
// is third here, and textHistory, also an optional string, is last.
QuestProgress::QuestProgress(std::optional<std::string> questName,
                             std::optional<std::string> questNumber,
                             std::optional<std::string> passedSteps,
                             std::optional<std::vector<ChangedItemObj>> items,
                             std::optional<QuestForkPoint> lastForkPoint,
                             std::optional<std::string> textHistory)
    : questName(std::move(questName)),
      questNumber(std::move(questNumber)),
      textHistory(std::move(textHistory)),
      passedSteps(std::move(passedSteps)),
      lastForkPoint(std::move(lastForkPoint)),
      items(std::move(items)) {}

std::string QuestProgress::toString() const {
    // An absent text prints like an empty one, so the log can't tell the two apart.
    std::string text =
        "\n----------- QuestProgress -----------\nquestName: " + questName.value_or("") +
        "\nquestNumber: " + questNumber.value_or("") +
        "\ntextHistory: " + textHistory.value_or("") + "\npassedSteps: " + passedSteps.value_or("");
    text += lastForkPoint ? lastForkPoint->toString() : "\nlastForkPoint: null";
    text += "\n----------- progress items -----------";
    return text + QuestForkPoint::itemsText(items);
}

}  // namespace inkvale
