#pragma once

#include <optional>
#include <string>

#include "platform/Color.h"

namespace inkvale {

// A stretch of rich text drawn in one style: its UTF-8 text, the colour a <color> tag gave
// it (none: the label's own colour) and whether a <b> tag made it bold.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace inkvale
