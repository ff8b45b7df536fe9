/*
 * Wires a button to one of four static toggles, each of which flips a boolean flag of an animator.
 * start() resolves the action's name once and checks the setup strictly, throwing when it is
 * wrong; after that each click runs the chosen function, which logs exceptions instead of passing
 * them on to the button. Three of the actions go through toggleLogged(), while the picker calls
 * toggle() itself because it needs the new value.
 */
#include "AnimStarter.h"

#include <exception>
#include <string>

#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "ui/ErrorUtil.h"
#include "ui/SceneControl.h"

namespace inkvale {

namespace {

// Flips the flag and returns its new value.
bool toggle(Animator* animator, std::string_view flag) {
    // The pointer can be null here: the click handler passes null when the panel is gone or has no
    // animator at that moment.
    ErrorUtil::isNotNull(animator, "Animator not found");
    const bool open = !animator->getBool(flag);
    animator->setBool(flag, open);
    return open;
}

void toggleLogged(Animator* animator, std::string_view flag, std::string_view failureText) {
    try {
        toggle(animator, flag);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failureText, failure);
    }
}

using Action = void (*)(Animator*);

Action actionNamed(std::string_view name) {
    if (name == AnimStarter::SETTINGS_CLICK) {
        return &AnimStarter::settingsClick;
    }
    if (name == AnimStarter::SHOW_SCENARIO_INFO) {
        return &AnimStarter::showScenarioInfo;
    }
    if (name == AnimStarter::QUEST_SETTINGS_CLICK) {
        return &AnimStarter::questSettingsClick;
    }
    if (name == AnimStarter::OPEN_SCENARIO_PICKER_CLICK) {
        return &AnimStarter::openScenarioPickerClick;
    }
    // start() turns this null into its GameError before a handler is added, so no click ever calls
    // through it.
    return nullptr;
}

}  // namespace

void AnimStarter::settingsClick(Animator* animator) {
    toggleLogged(animator, "isOpen", "Settings click error.");
}

void AnimStarter::showScenarioInfo(Animator* animator) {
    toggleLogged(animator, "show", "Show scenario info error.");
}

void AnimStarter::questSettingsClick(Animator* animator) {
    toggleLogged(animator, "isShowing", "Show quest settings error.");
}

void AnimStarter::openScenarioPickerClick(Animator* animator) {
    try {
        const bool open = toggle(animator, "isOpen");
        // The flag has changed by now, so an effect that throws is logged but leaves the picker
        // toggled. With no effects bound, or with this one unset, only the flag changes.
        if (const auto* effects = SceneControl::MainScreenEffectsBinding::bound()) {
            const auto& change = open ? effects->stopEmitting : effects->startEmitting;
            if (change) {
                change();
            }
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Scenario picker opening/closing error.", failure);
    }
}

void AnimStarter::start() {
    const std::string actionName = settings().text("action");
    const Action action = actionNamed(actionName);
    if (action == nullptr) {
        throw GameError("AnimStarter on '" + element().name() + "': unknown action '" + actionName +
                        "'");
    }
    Button* button = element().get<Button>();
    if (button == nullptr) {
        throw GameError("AnimStarter on '" + element().name() + "' has no button");
    }
    // Looked up here only so that a wrong layout fails at the start; the pointer is not kept for
    // the clicks.
    Element* target = settings().element("animator");
    if (target == nullptr || target->get<Animator>() == nullptr) {
        throw GameError("AnimStarter on '" + element().name() +
                        "' needs the setting 'animator' naming an element with an animator");
    }
    // The target is looked up at each click: a panel rebuilt meanwhile is the new one.
    button->addClickHandler([this, action] {
        Element* panel = settings().element("animator");
        action(panel != nullptr ? panel->get<Animator>() : nullptr);
    });
}

}  // namespace inkvale
