#pragma once

#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Animator;

// The open/close toggles of the panels (layout type "AnimStarter", on a button): a click
// flips a flag of the animator on the element given by the setting "animator", as the
// setting "action" says:
//   settingsClick           "isOpen" of the settings panel;
//   showScenarioInfo        "show" of the information panel;
//   questSettingsClick      "isShowing" of the reader's settings panel;
//   openScenarioPickerClick "isOpen" of the picker, with the main screen's particle effects
//                           stopped while it is open and let go on when it closes.
// Each failure is logged ("Settings click error." and so on) and the game goes on.
class AnimStarter final : public Behaviour {
public:
    static constexpr std::string_view SETTINGS_CLICK = "settingsClick";
    static constexpr std::string_view SHOW_SCENARIO_INFO = "showScenarioInfo";
    static constexpr std::string_view QUEST_SETTINGS_CLICK = "questSettingsClick";
    static constexpr std::string_view OPEN_SCENARIO_PICKER_CLICK = "openScenarioPickerClick";

    static void settingsClick(Animator* animator);
    static void showScenarioInfo(Animator* animator);
    static void questSettingsClick(Animator* animator);
    static void openScenarioPickerClick(Animator* animator);

    // Wires the button. GameError naming the element and the value for an action not
    // listed above, an element without a button or a target without an animator.
    void start() override;
};

}  // namespace inkvale
