#pragma once

#include <cstdint>
#include <string_view>

namespace inkvale {

class Element;

// The full-screen offer that invites a player who has never paid to buy essence, and the
// rules of who qualifies for it. One window at a time, over the open scene's canvas, which
// takes no input while the window is open. No flow of the game opens it by itself: a screen's
// control may ask isTimeToShowFirstPurchaseOffer and call showOffer.
class PromotionOfferControl {
public:
    PromotionOfferControl() = delete;

    static constexpr std::string_view PREFAB = "Prefabs/FirstPurchaseOffer";
    static constexpr std::string_view YES_PATH = "Panel/PanelButtons/ButtonYes/Text";
    static constexpr std::string_view NO_PATH = "Panel/PanelButtons/ButtonNo/Text";
    static constexpr std::int32_t SHOP_PAGE = 3;

    // Closes any window still open, makes the open scene's canvas take no input, builds the
    // window over the whole canvas, binds its buttons and stores today's day of the month as
    // the day the offer and the ad were last shown. Without a canvas nothing is shown and
    // the error is logged.
    static void showOffer();
    // When a window is open: its canvas takes input again and the window goes.
    static void dispose();

    // Yes: the shop opens at its essence page; first_purchase_bonus "x2"/"True".
    static void setYesButton(Element& window);
    // No: the rate prompt is no longer offered; first_purchase_bonus "x2"/"False".
    static void setNoButton(Element& window);

    // Whether the stored day of the month is today's (the month is not compared).
    [[nodiscard]] static bool alreadyShownToday();
    // Not a paying player, not shown today, and either no bookmarks and no eyes, or no ink
    // and a quest just passed or a score of at least SCORE_LIMIT_TO_OFFER_FIRST_PURCHASE.
    [[nodiscard]] static bool isTimeToShowFirstPurchaseOffer(bool questPassed);

    // The window shown, or null.
    [[nodiscard]] static Element* instance();
    // Today's day of the month on the game's local clock.
    [[nodiscard]] static std::int32_t today();
};

}  // namespace inkvale
