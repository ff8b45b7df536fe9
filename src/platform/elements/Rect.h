#pragma once

namespace inkvale {

// An axis-aligned rectangle in reference pixels: (x, y) is the lower-left corner, y up.
struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    [[nodiscard]] float xMax() const { return x + width; }
    [[nodiscard]] float yMax() const { return y + height; }
    [[nodiscard]] bool contains(float px, float py) const {
        return px >= x && px < xMax() && py >= y && py < yMax();
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace inkvale
