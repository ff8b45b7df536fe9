#pragma once

#include <string>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Animator;

// Closes a sliding panel when the player presses beside it (layout type
// "HidePanelIfClickOutside", on the panel; settings "animator", the element whose animator's
// "isShowing" shows the panel, this element unless set, and "toggle", the name of the button
// that opens and closes the panel). A press that begins outside the panel's rect while it is
// showing sets "isShowing" false, unless it lands on something drawn over the panel (a
// dialog the panel opened) or on the toggle, which is left to itself: closing here would let
// its click open the panel again at once.
class HidePanelIfClickOutside final : public Behaviour {
public:
    static constexpr std::string_view IS_SHOWING = "isShowing";

    void start() override;
    void update() override;

private:
    Animator* animator_ = nullptr;
    std::string toggle_;
    bool wasPressed_ = false;
};

}  // namespace inkvale
