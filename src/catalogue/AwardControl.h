#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/AwardOccasion.h"
#include "persistence/PrefsEnum.h"

namespace inkvale {

class Element;

// Every free gift of essence goes through here: the essence is credited and a popup with
// the description and the amount is shown over whatever scene is open. Awards that arrive
// while the game is still loading are stacked and paid out together later.
//
// State belongs to the current Process: the popup shown (at most one) and the stack.
class AwardControl {
public:
    AwardControl() = delete;

    static constexpr std::string_view AWARD_PREFAB = "Prefabs/Award";
    static constexpr std::string_view DESCRIPTION_PATH = "Panel/TextDescription";
    static constexpr std::string_view NUMBER_PATH = "Panel/TextNumber";
    static constexpr std::string_view STACKED_AWARD_DESCRIPTION = "Приятной игры!";

    // Credits the amount (with a save) and shows the popup in the open scene's canvas,
    // replacing any popup still shown. Without a canvas the essence stays credited and the
    // error "Parent can't be null" is logged.
    static void awardPlayer(std::string_view description, std::int32_t amount,
                            std::string_view context, bool givenForFree);

    // The occasion's description, amount, context and kind (AwardOccasions); `amount`
    // replaces the occasion's own where it brings one (bought essence).
    static void awardPlayer(const AwardOccasion& occasion);
    static void awardPlayer(const AwardOccasion& occasion, std::int32_t amount);

    // A message box (title, message, "Ok") first; the award is given when it is confirmed,
    // so nothing is credited while it is open.
    static void awardPlayerWithMessage(std::string_view title, std::string_view message,
                                       std::string_view awardDescription, std::int32_t amount,
                                       std::string_view context, bool givenForFree);

    // Gives the award only when the player's flag under `key` is not set yet, then sets it.
    static void awardPlayerOnce(std::string_view description, std::int32_t amount, PrefsEnum key,
                                std::string_view context, bool givenForFree);

    // Keeps the amount for the next giveStackedAward; nothing is credited yet. The stack is
    // not saved.
    static void stackPlayerAward(std::int32_t amount);
    // Pays the stacked amounts out as one award "Приятной игры!" and empties the stack; an
    // empty stack (or one that sums to 0) gives nothing.
    static void giveStackedAward(std::string_view context, bool givenForFree);

    // Destroys the popup shown, if any.
    static void dispose();

    // --- Reading (tests, tools) -------------------------------------------------------
    // The popup shown, or null.
    [[nodiscard]] static Element* instance();
    [[nodiscard]] static const std::vector<std::int32_t>& playerAwardsStack();
};

}  // namespace inkvale
