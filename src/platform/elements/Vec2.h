#pragma once

namespace inkvale {

// A point or a size in reference pixels (or a factor pair such as a scale or a pivot).
// Axis 0 is x, axis 1 is y; y grows upwards.
struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;

    [[nodiscard]] float get(int axis) const { return axis == 0 ? x : y; }
    void set(int axis, float value) { (axis == 0 ? x : y) = value; }

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

}  // namespace inkvale
