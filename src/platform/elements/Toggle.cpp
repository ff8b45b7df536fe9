/*
 * Stores a switch's new state before running its change handlers, and runs none when the value is
 * unchanged.
 */
#include "platform/elements/Toggle.h"

#include <utility>

namespace inkvale {

void Toggle::setIsOn(bool value) {
    if (on_ == value) {
        return;
    }
    on_ = value;
    onValueChanged_.invoke(on_);
}

Toggle::HandlerId Toggle::addValueChangedHandler(std::function<void(bool)> handler) {
    return onValueChanged_.add(std::move(handler));
}

}  // namespace inkvale
