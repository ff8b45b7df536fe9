/*
 * Packs a quest run's step and answer ids into comma-separated text and reads them back, so that
 * toListText and fromListText are inverses, and prints a point for the debug log.
 */
#include "QuestForkPoint.h"

#include <utility>

#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

// The parameter order differs from the member order, and three parameters share one type, so
// swapped arguments would still compile.
QuestForkPoint::QuestForkPoint(std::optional<std::string> passedSteps,
                               std::optional<std::string> textHistory,
                               std::optional<std::vector<ChangedItemObj>> items,
                               std::optional<std::string> passedAnswers)
    : textHistory(std::move(textHistory)),
      passedSteps(std::move(passedSteps)),
      passedAnswers(std::move(passedAnswers)),
      items(std::move(items)) {}

QuestForkPoint QuestForkPoint::capture(std::span<const std::int32_t> passedStepIds,
                                       std::span<const std::int32_t> passedAnswerIds,
                                       std::span<const ChangedItemObj> heldItems) {
    return {toListText(passedStepIds), std::nullopt,
            std::vector<ChangedItemObj>(heldItems.begin(), heldItems.end()),
            toListText(passedAnswerIds)};
}

std::string QuestForkPoint::toListText(std::span<const std::int32_t> ids) {
    std::string text;
    for (const std::int32_t id : ids) {
        // The text is empty only before the first id, so no comma leads or trails: 3 and 7 become
        // "3", then "3,7".
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

std::vector<std::int32_t> QuestForkPoint::fromListText(const std::optional<std::string>& text) {
    std::vector<std::int32_t> ids;
    // toListText writes no ids as the empty text, so that must come back as an empty list and not
    // reach the check that rejects empty pieces.
    if (!text || text->empty()) {
        return ids;
    }
    const std::vector<std::string_view> pieces = TextUtil::split(*text, ',');
    ids.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::optional<std::int32_t> id = TextUtil::parseInt32(pieces[i]);
        if (!id) {
            // The position counts from 1: "3,,12" fails with piece 2, and the ids already read are
            // dropped.
            throw GameError("Id list \"" + *text + "\": piece " + std::to_string(i + 1) + " \"" +
                            std::string(pieces[i]) + "\" is not a 32-bit integer");
        }
        ids.push_back(*id);
    }
    return ids;
}

std::vector<std::int32_t> QuestForkPoint::passedStepIds() const {
    return fromListText(passedSteps);
}

std::vector<std::int32_t> QuestForkPoint::passedAnswerIds() const {
    return fromListText(passedAnswers);
}

std::string QuestForkPoint::toString() const {
    std::string text =
        "\n----------- QuestForkPoint -----------\ntextHistory: " + textHistory.value_or("") +
        "\npassedSteps: " + passedSteps.value_or("") +
        "\npassedAnswers: " + passedAnswers.value_or("") + "\n----------- fork items -----------";
    return text + itemsText(items);
}

std::string QuestForkPoint::itemsText(const std::optional<std::vector<ChangedItemObj>>& items) {
    // An absent list reads "null" while an empty one adds nothing, so the log tells them apart.
    if (!items) {
        return "null";
    }
    std::string text;
    for (const ChangedItemObj& item : *items) {
        text += "\n" + item.toString();
    }
    return text;
}

}  // namespace inkvale
