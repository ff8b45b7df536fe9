/*
 * Shows the first-purchase offer, handles its two answers and decides who qualifies for it. There
 * is no stored window pointer: instance looks the window up by name under the open scene's canvas,
 * and dispose relies on that lookup. showOffer blocks the canvas, builds and names the window,
 * binds the buttons and saves the day, which alreadyShownToday later compares to hold back a
 * second offer.
 */
#include "shop/PromotionOfferControl.h"

#include <chrono>
#include <exception>
#include <string>

#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/elements/Button.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "server/AnalyticsClient.h"
#include "shop/ShopControl.h"
#include "ui/ObjectCreateUtil.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

namespace {

// The window is found where it was built: the open scene's canvas holds at most one.
constexpr std::string_view WINDOW_NAME = "FirstPurchaseOffer";

// Adds the CanvasGroup on first use, so a canvas whose layout has none can still be blocked; later
// calls reuse it.
void setCanvasInteractable(Element& canvas, bool interactable) {
    CanvasGroup* group = canvas.get<CanvasGroup>();
    if (group == nullptr) {
        group = &canvas.add<CanvasGroup>();
    }
    group->interactable = interactable;
}

// The paths lead to a button's label, while the Button sits on the label's parent:
// "Panel/PanelButtons/ButtonYes/Text" yields the button of ButtonYes. A missing label, parent or
// Button ends in the same exception, which showOffer catches and logs.
Button& buttonAbove(Element& window, std::string_view labelPath) {
    Element* label = window.findPath(labelPath);
    Element* holder = label != nullptr ? label->parent() : nullptr;
    Button* button = holder != nullptr ? holder->get<Button>() : nullptr;
    if (button == nullptr) {
        throw GameError(std::string(PromotionOfferControl::PREFAB) + ": no button above " +
                        std::string(labelPath));
    }
    return *button;
}

void report(bool accepted) {
    AnalyticsClient::sendEvent(
        EventEnum::first_purchase_bonus,
        EventParameters{{"action", "x2"}, {"result", accepted ? "True" : "False"}});
}

}  // namespace

// A window that was destroyed but is still found under the canvas counts as none, so it is neither
// returned nor destroyed twice.
Element* PromotionOfferControl::instance() {
    Element* canvas = SceneControl::getActiveSceneCanvas(true);
    Element* window = canvas != nullptr ? canvas->findChild(WINDOW_NAME) : nullptr;
    return window != nullptr && !window->isDestroyed() ? window : nullptr;
}

// Drops month and year: 17 March gives 17. The cast goes through unsigned because a chrono day
// converts to nothing else.
std::int32_t PromotionOfferControl::today() {
    const auto now = GameControl::localNow();
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return static_cast<std::int32_t>(static_cast<unsigned>(date.day()));
}

void PromotionOfferControl::showOffer() {
    // Must come before the canvas is blocked, because closing an old window makes the canvas take
    // input again.
    dispose();
    Element* canvas = SceneControl::getActiveSceneCanvas();
    if (canvas == nullptr) {
        return;
    }
    setCanvasInteractable(*canvas, false);
    Element& window = ObjectCreateUtil::simplePrefabInstantiate(PREFAB, canvas, true);
    // instance finds the window by this name, so without it dispose could not close the offer.
    window.setName(std::string(WINDOW_NAME));
    // Each button is bound in its own try block, so a failure with one still leaves the other
    // working and the days below saved.
    try {
        setYesButton(window);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during inialization button yes. ", failure);
    }
    try {
        setNoButton(window);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during inialization button no. ", failure);
    }
    PrefsControl::savePlayerPref(PrefsEnum::LAST_TIME_APPERATE_AD_SHOWN, today());
    PrefsControl::savePlayerPref(PrefsEnum::LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN, today());
}

void PromotionOfferControl::setYesButton(Element& window) {
    buttonAbove(window, YES_PATH).addClickHandler([] {
        // The start page is set before the shop scene is opened, so it is in place when the shop
        // starts. The window is closed before that too, because dispose searches the canvas of the
        // scene open at the time.
        ShopControl::setStartPageIdx(SHOP_PAGE);
        dispose();
        // Shown over the shop itself, the offer turns its page rather than open a second one.
        if (SceneControl::pausingScene() == TScenes::ShopScene) {
            ShopControl::openPage(SHOP_PAGE);
        } else {
            SceneControl::pauseGameWithScene(TScenes::ShopScene);
        }
        report(true);
    });
}

void PromotionOfferControl::setNoButton(Element& window) {
    // The handler captures nothing from the window, so it does not depend on the window while
    // dispose destroys it.
    buttonAbove(window, NO_PATH).addClickHandler([] {
        PrefsControl::savePlayerPref(PrefsEnum::PLAYER_ALREADY_RATE, true);
        report(false);
        dispose();
    });
}

void PromotionOfferControl::dispose() {
    Element* window = instance();
    if (window == nullptr) {
        return;
    }
    // The canvas is reached through the window's parent, so the one released is the one that holds
    // this window.
    if (Element* canvas = window->parent()) {
        setCanvasInteractable(*canvas, true);
    }
    window->destroy();
}

bool PromotionOfferControl::alreadyShownToday() {
    const std::int32_t shown =
        PrefsControl::getPlayerPrefInt(PrefsEnum::LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN);
    const std::int32_t day = today();
    SimpleLogger::Log("Last first purchase offer shown " + std::to_string(shown) + ", today is " +
                      std::to_string(day));
    return shown == day;
}

bool PromotionOfferControl::isTimeToShowFirstPurchaseOffer(bool questPassed) {
    // Paying players are turned away first, without reading or logging the stored day.
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::PURCHASING_PLAYER) || alreadyShownToday()) {
        return false;
    }
    // Both helpers must be used up: 0 bookmarks and 2 eyes does not count.
    const bool noHelpers = GameControl::getValue(ValueTypeEnum::BOOKMARKS) <= 0 &&
                           GameControl::getValue(ValueTypeEnum::EYES) <= 0;
    const bool noInk = GameControl::getValue(ValueTypeEnum::INK) <= 0;
    const bool scoreHigh = GameControl::getValue(ValueTypeEnum::SCORE) >=
                           Settings::SCORE_LIMIT_TO_OFFER_FIRST_PURCHASE;
    // With no helpers left the ink does not matter. With 2 eyes and 0 ink, a quest just passed or
    // a high enough score is needed as well; with 2 eyes and 1 ink the answer is false whatever
    // the score.
    return noHelpers || (noInk && (questPassed || scoreHigh));
}

}  // namespace inkvale
