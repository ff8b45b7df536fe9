#pragma once

#include <optional>
#include <string_view>

namespace inkvale {

// A colour with channels from 0 to 1, alpha included.
struct Color {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 1.0F;

    friend bool operator==(const Color&, const Color&) = default;

    // "#RRGGBB" or "#RRGGBBAA" (either letter case), the form of rich-text tags and layout
    // files; absent for anything else.
    static std::optional<Color> fromHex(std::string_view text);
};

}  // namespace inkvale
