#pragma once

#include <functional>

#include "platform/HandlerList.h"
#include "platform/elements/Component.h"

namespace inkvale {

// A value between min and max (0..1 unless set). Changing the value runs the change
// handlers with the new value; setting the value it already has does not.
class Slider final : public Component {
public:
    using HandlerId = HandlerList<void(float)>::Id;

    [[nodiscard]] float minValue() const { return min_; }
    [[nodiscard]] float maxValue() const { return max_; }
    // Fails when min is above max; the value is clamped into the new range.
    void setRange(float min, float max);
    [[nodiscard]] float value() const { return value_; }
    // Clamped into the range.
    void setValue(float value);
    // The value as 0..1 of the range (0 for an empty range).
    [[nodiscard]] float normalizedValue() const;

    HandlerId addValueChangedHandler(std::function<void(float)> handler);
    bool removeValueChangedHandler(HandlerId id) { return onValueChanged_.remove(id); }

private:
    float min_ = 0.0F;
    float max_ = 1.0F;
    float value_ = 0.0F;
    HandlerList<void(float)> onValueChanged_;
};

}  // namespace inkvale
