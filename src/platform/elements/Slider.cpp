/*
 * Keeps the value within its range; range changes also pass through setValue, so they can run the
 * change handlers.
 */
#include "platform/elements/Slider.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/GameError.h"

namespace inkvale {

void Slider::setRange(float min, float max) {
    // Checked before any assignment, so a rejected range leaves the old one in place.
    if (min > max) {
        throw GameError("Slider on element '" + elementName() + "' got the range " +
                        std::to_string(min) + " .. " + std::to_string(max) + ": min is above max");
    }
    min_ = min;
    max_ = max;
    // A value of 0.8 under a new range 0 to 0.5 becomes 0.5 and notifies.
    setValue(value_);
}

void Slider::setValue(float value) {
    const float clamped = std::clamp(value, min_, max_);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    onValueChanged_.invoke(value_);
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0F : (value_ - min_) / (max_ - min_);
}

Slider::HandlerId Slider::addValueChangedHandler(std::function<void(float)> handler) {
    return onValueChanged_.add(std::move(handler));
}

}  // namespace inkvale
