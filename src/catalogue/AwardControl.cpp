/*
 * Credits essence and then tries to show it: every path that gives an award ends in the
 * four-argument awardPlayer(), which adds the money first and treats the popup as something that
 * may fail. The other entry points only decide when that happens: after a message is confirmed,
 * once per saved flag, or when stacked amounts are paid out. The popup's weak reference and the
 * stack live in the current Process's state, and dispose() clears the reference alone, not the
 * stack.
 */
#include "catalogue/AwardControl.h"

#include <limits>
#include <numeric>
#include <optional>
#include <string>

#include "catalogue/GameControl.h"
#include "persistence/PrefsControl.h"
#include "platform/Process.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/input/ElementRef.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"
#include "ui/SceneControl.h"

namespace inkvale {

namespace {

struct AwardState {
    // Weak: the popup goes with its scene when that scene is unloaded.
    ElementRef instance;
    std::vector<std::int32_t> playerAwardsStack;
};

AwardState& state() {
    return Process::current().state<AwardState>();
}

Text& requireText(const Element& popup, std::string_view path) {
    Element* element = SceneManager::findPath(popup, path);
    Text* text = element != nullptr ? element->get<Text>() : nullptr;
    if (text == nullptr) {
        throw GameError("The award popup " + std::string(AwardControl::AWARD_PREFAB) +
                        " has no text at " + std::string(path));
    }
    return *text;
}

}  // namespace

void AwardControl::awardPlayer(std::string_view description, std::int32_t amount,
                               std::string_view context, bool givenForFree) {
    // A missing canvas is acted on only after the credit below, so it costs the player the popup
    // and not the essence.
    Element* canvas = SceneControl::getActiveSceneCanvas(false);
    GameControl::addMoney(amount, true, context, std::nullopt, std::nullopt, givenForFree);
    if (canvas == nullptr) {
        SimpleLogger::Error("Parent can't be null");
        return;
    }
    try {
        // There is one reference for the popup, so the old one has to go before it is overwritten;
        // otherwise it would stay on the canvas where dispose() could no longer reach it.
        dispose();
        Element& popup = ObjectCreateUtil::simplePrefabInstantiate(AWARD_PREFAB, canvas, true);
        // Stored before the texts and the button are looked up: if one is missing, the dispose()
        // in the catch block finds the half-built popup and removes it.
        state().instance.reset(&popup);
        SimpleLogger::Log("Instance created");
        requireText(popup, DESCRIPTION_PATH).text = std::string(description);
        requireText(popup, NUMBER_PATH).text = "x " + std::to_string(amount);
        Button* button = popup.get<Button>();
        if (button == nullptr) {
            throw GameError("The award popup " + std::string(AWARD_PREFAB) + " is not a button");
        }
        // The handler belongs to the popup, so the popup outlives every call of it.
        button->addClickHandler([&popup] { popup.destroy(); });
    } catch (const std::exception& failure) {
        // The essence is credited already; only the popup is lost.
        SimpleLogger::Error("Error during showing the award popup for " + std::string(context),
                            failure);
        dispose();
    }
}

void AwardControl::awardPlayer(const AwardOccasion& occasion) {
    awardPlayer(occasion, occasion.amount);
}

void AwardControl::awardPlayer(const AwardOccasion& occasion, std::int32_t amount) {
    awardPlayer(occasion.description, amount, occasion.context, occasion.givenForFree);
}

void AwardControl::awardPlayerWithMessage(std::string_view title, std::string_view message,
                                          std::string_view awardDescription, std::int32_t amount,
                                          std::string_view context, bool givenForFree) {
    // The box is confirmed after this function has returned, so the lambda owns copies of the
    // texts; captured views could point at strings that are gone by then.
    MessageControl::showMessageBox(
        title, message,
        [description = std::string(awardDescription), amount, context = std::string(context),
         givenForFree] { awardPlayer(description, amount, context, givenForFree); },
        MessageAlignment::CENTER);
}

void AwardControl::awardPlayerOnce(std::string_view description, std::int32_t amount, PrefsEnum key,
                                   std::string_view context, bool givenForFree) {
    if (PrefsControl::getPlayerPrefBool(key)) {
        return;
    }
    // The flag is saved after the award, so an exception while crediting leaves it unset and the
    // award can still be given later. A popup that fails does not throw out of awardPlayer(), so
    // the flag is set in that case.
    awardPlayer(description, amount, context, givenForFree);
    PrefsControl::savePlayerPref(key, true);
}

void AwardControl::stackPlayerAward(std::int32_t amount) {
    state().playerAwardsStack.push_back(amount);
}

void AwardControl::giveStackedAward(std::string_view context, bool givenForFree) {
    SimpleLogger::Log(LogType::TRACE_DEBUG, "Giving stacked player award");
    std::vector<std::int32_t>& stack = state().playerAwardsStack;
    // Summed in 64 bits so that the addition itself cannot overflow: two amounts of 2,000,000,000
    // make 4,000,000,000, which is cut to 2,147,483,647 below.
    const std::int64_t sum = std::accumulate(stack.begin(), stack.end(), std::int64_t{0});
    if (sum == 0) {
        return;
    }
    SimpleLogger::Log(LogType::TRACE_DEBUG, "Award is " + std::to_string(sum));
    // Emptied before the payment, so a failure further down cannot lead to the same amounts being
    // paid again by the next call.
    stack.clear();
    // Balances are 32-bit: a sum beyond that range is paid out as far as it goes.
    std::int32_t award = 0;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        award = std::numeric_limits<std::int32_t>::max();
    } else if (sum < std::numeric_limits<std::int32_t>::min()) {
        award = std::numeric_limits<std::int32_t>::min();
    } else {
        award = static_cast<std::int32_t>(sum);
    }
    if (award != sum) {
        SimpleLogger::Error("Stacked award " + std::to_string(sum) +
                            " does not fit a balance; paying " + std::to_string(award));
    }
    awardPlayer(STACKED_AWARD_DESCRIPTION, award, context, givenForFree);
}

void AwardControl::dispose() {
    AwardState& s = state();
    // A click destroys the popup without telling this class, so the reference may still lead to an
    // element that is already destroyed; it must not be destroyed a second time.
    if (Element* popup = s.instance.get(); popup != nullptr && !popup->isDestroyed()) {
        popup->destroy();
    }
    s.instance.reset();
}

// An element already marked destroyed counts as no popup, even while the reference still reaches
// it.
Element* AwardControl::instance() {
    Element* popup = state().instance.get();
    return popup != nullptr && !popup->isDestroyed() ? popup : nullptr;
}

const std::vector<std::int32_t>& AwardControl::playerAwardsStack() {
    return state().playerAwardsStack;
}

}  // namespace inkvale
