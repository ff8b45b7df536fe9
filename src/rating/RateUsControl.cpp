/*
 * Runs one rating offer at a time per Process, as an overlay inside a named parent element.
 * showOffer clears an earlier offer, locks the parent's canvas group, creates the offer and wires
 * its three buttons to later, never and rate. Each of these ends in dispose, which gives the
 * parent its former setting back and destroys the offer; rate gets there only once the store page
 * has opened. The shared RateUsState holds one offer and one locked parent, so a lock has to be
 * released before the next is taken.
 */
#include "rating/RateUsControl.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/UrlOpener.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/elements/Button.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/input/ElementRef.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

struct RateUsState {
    // Weak: the offer and its parent go with their scene when it is unloaded.
    ElementRef instance;
    // Held apart from the offer because the lock is taken before the offer exists and must be
    // released even if its creation fails.
    ElementRef lockedParent;
    // What the parent's canvas group allowed before the offer locked it.
    bool parentWasInteractable = true;
};

// Looked up on each call instead of being kept in a static, so the offer and the lock follow the
// current Process.
RateUsState& state() {
    return Process::current().state<RateUsState>();
}

// Expects no lock to be held: there is one slot for the parent and one for its old setting, and
// both are overwritten here.
void lockParent(Element& parent) {
    CanvasGroup* group = parent.get<CanvasGroup>();
    if (group == nullptr) {
        // Left in place afterwards: an interactable group changes nothing.
        group = &parent.add<CanvasGroup>();
    }
    RateUsState& s = state();
    // Read before the group is switched off below; the other way round, unlockParent would restore
    // false.
    s.parentWasInteractable = group->interactable;
    s.lockedParent.reset(&parent);
    group->interactable = false;
}

// Emptying lockedParent at the end makes a second call do nothing, so dispose can call this
// whether or not a lock is held.
void unlockParent() {
    RateUsState& s = state();
    if (Element* parent = s.lockedParent.get(); parent != nullptr) {
        if (CanvasGroup* group = parent->get<CanvasGroup>()) {
            group->interactable = s.parentWasInteractable;
        }
    }
    s.lockedParent.reset();
}

// The failures thrown inside are caught here too, so one broken button yields false and showOffer
// still tries the others.
bool wireButton(Element& offer, std::string_view path, const std::function<void()>& answer) {
    try {
        Element* part = SceneManager::findPath(offer, path);
        if (part == nullptr) {
            throw GameError("The rate us offer " + std::string(Settings::RATE_US_PREFAB) +
                            " has no " + std::string(path));
        }
        Button* button = part->get<Button>();
        if (button == nullptr) {
            throw GameError("The rate us offer " + std::string(Settings::RATE_US_PREFAB) +
                            " has no button at " + std::string(path));
        }
        button->addClickHandler(answer);
        return true;
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during inialization button.", failure);
        return false;
    }
}

}  // namespace

// The preference is tested first, so the score is read only for a player who has not answered for
// good. A score equal to the limit is enough.
bool RateUsControl::isTimeToOfferRateUs() {
    return !PrefsControl::getPlayerPrefBool(PrefsEnum::PLAYER_ALREADY_RATE) &&
           GameControl::getValue(ValueTypeEnum::SCORE) >= Settings::SCORE_LIMIT_TO_OFFER_RATE_US;
}

void RateUsControl::showOffer(std::string_view parentName) {
    Element* parent = SceneManager::current().find(parentName);
    if (parent == nullptr) {
        SimpleLogger::Error("Can't find parent object for rate us offer: " +
                            std::string(parentName));
        // Leaves before dispose, so an offer already on screen stays when the new parent is not
        // found.
        return;
    }
    // A second offer over a locked parent would remember the parent as locked and leave it
    // so for good.
    dispose();
    // Locked before the offer is made, which is why the catch below has to unlock before it passes
    // the failure on.
    lockParent(*parent);
    Element* offer = nullptr;
    try {
        offer = &ObjectCreateUtil::simplePrefabInstantiate(Settings::RATE_US_PREFAB, parent, true);
    } catch (...) {
        unlockParent();
        throw;
    }
    // The offer sits inside the locked parent and must answer all the same.
    CanvasGroup* own = offer->get<CanvasGroup>();
    if (own == nullptr) {
        own = &offer->add<CanvasGroup>();
    }
    own->ignoreParentGroups = true;
    // Stored before the wiring, because the dispose below finds the offer through this reference.
    state().instance.reset(offer);

    // One working button is enough to keep the offer: if two paths fail, wired is 1 and it stays;
    // only 0 takes it away.
    int wired = 0;
    wired += wireButton(*offer, LATER_PATH, [] { later(); }) ? 1 : 0;
    wired += wireButton(*offer, NEVER_PATH, [] { never(); }) ? 1 : 0;
    wired += wireButton(*offer, RATE_PATH, [] { rate(); }) ? 1 : 0;
    if (wired == 0) {
        dispose();
    }
}

// The unlocking does not depend on the offer, so a parent is released even when the offer has
// already gone with its scene.
void RateUsControl::dispose() {
    RateUsState& s = state();
    unlockParent();
    if (Element* offer = s.instance.get(); offer != nullptr && !offer->isDestroyed()) {
        offer->destroy();
    }
    s.instance.reset();
}

void RateUsControl::later() {
    dispose();
}

void RateUsControl::never() {
    PrefsControl::savePlayerPref(PrefsEnum::PLAYER_ALREADY_RATE, true);
    BackendEvents::send(EventEnum::rate_us, {{"action", "never"}});
    dispose();
    GameControl::saveGameDataWithCondition();
}

void RateUsControl::rate() {
    const std::string url = rateUrl();
    try {
        UrlOpener::open(url);
    } catch (const std::exception& failure) {
        // Nothing was rated: no flag, no thanks, and the player may still choose.
        SimpleLogger::Error("Can't open the store page for rating " + url, failure);
        return;
    }
    // Reached only when open did not throw. The flag records that the page was opened, as nothing
    // here learns whether a rating was left.
    PrefsControl::savePlayerPref(PrefsEnum::PLAYER_ALREADY_RATE, true);
    dispose();
    AwardControl::awardPlayer(AwardOccasions::RATE_US);
    BackendEvents::send(EventEnum::rate_us, {{"action", "rated"}});
}

std::string RateUsControl::rateUrl() {
    const std::optional<std::string>& running = Settings::running().RATE_URL;
    return running.has_value() ? *running : std::string(Settings::DEFAULT_RATE_URL);
}

// Uses the same test as dispose: an element that can still be reached but is marked destroyed
// counts as no offer.
Element* RateUsControl::instance() {
    Element* offer = state().instance.get();
    return offer != nullptr && !offer->isDestroyed() ? offer : nullptr;
}

}  // namespace inkvale
