#pragma once

namespace inkvale {

// Inner margins of a layout group, in reference pixels.
struct Padding {
    float left = 0.0F;
    float right = 0.0F;
    float top = 0.0F;
    float bottom = 0.0F;

    [[nodiscard]] float horizontal() const { return left + right; }
    [[nodiscard]] float vertical() const { return top + bottom; }

    friend bool operator==(const Padding&, const Padding&) = default;
};

}  // namespace inkvale
