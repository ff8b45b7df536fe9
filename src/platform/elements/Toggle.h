#pragma once

#include <functional>

#include "platform/HandlerList.h"
#include "platform/elements/Component.h"

namespace inkvale {

// An on/off switch. A change of state runs the change handlers with the new state.
class Toggle final : public Component {
public:
    using HandlerId = HandlerList<void(bool)>::Id;

    bool interactable = true;

    [[nodiscard]] bool isOn() const { return on_; }
    void setIsOn(bool value);
    // What a click does: flips the state.
    void toggle() { setIsOn(!on_); }

    HandlerId addValueChangedHandler(std::function<void(bool)> handler);
    bool removeValueChangedHandler(HandlerId id) { return onValueChanged_.remove(id); }

private:
    bool on_ = false;
    HandlerList<void(bool)> onValueChanged_;
};

}  // namespace inkvale
