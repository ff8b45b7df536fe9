#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ChangedItemObj.h"

namespace inkvale {

// A point inside a quest: the steps shown since its start, the answers chosen on them and
// the items held then. Saved progress, the player's bookmark and the reader's last fork
// point are all this record; it travels inside the save file. Absent members are null
// (std::nullopt), as the save file keeps them.
struct QuestForkPoint {
    // Never filled by this game: the reader rebuilds the history from the two lists.
    std::optional<std::string> textHistory;
    // Step ids in the order shown, in list form; the last one was on screen.
    std::optional<std::string> passedSteps;
    // Answer ids in list form; normally one fewer than the steps.
    std::optional<std::string> passedAnswers;
    std::optional<std::vector<ChangedItemObj>> items;

    QuestForkPoint() = default;
    QuestForkPoint(std::optional<std::string> passedSteps, std::optional<std::string> textHistory,
                   std::optional<std::vector<ChangedItemObj>> items,
                   std::optional<std::string> passedAnswers);

    // The point of a live quest run: both lists in list form, a copy of the held items and
    // no text history.
    static QuestForkPoint capture(std::span<const std::int32_t> passedStepIds,
                                  std::span<const std::int32_t> passedAnswerIds,
                                  std::span<const ChangedItemObj> heldItems);

    // The list form: decimal ids joined by "," with nothing between ("3,7,12"); an empty
    // list is the empty text.
    static std::string toListText(std::span<const std::int32_t> ids);
    // Null or empty text is the empty list. Every piece between commas must be a 32-bit
    // integer (spaces around it allowed); an empty piece or any other piece fails with a
    // GameError naming the text, the piece and its position.
    static std::vector<std::int32_t> fromListText(const std::optional<std::string>& text);

    // The two lists of this point read from their list form; failing as fromListText does.
    [[nodiscard]] std::vector<std::int32_t> passedStepIds() const;
    [[nodiscard]] std::vector<std::int32_t> passedAnswerIds() const;

    // The debug log text of the point, as part of the save's debug text.
    [[nodiscard]] std::string toString() const;

    // The debug text of an item list: each item's text form on its own line, or "null".
    [[nodiscard]] static std::string itemsText(
        const std::optional<std::vector<ChangedItemObj>>& items);

    friend bool operator==(const QuestForkPoint&, const QuestForkPoint&) = default;
};

}  // namespace inkvale
