#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/Color.h"

namespace inkvale {

// A stretch of rich text drawn in one style: its UTF-8 text, the colour a <color> tag gave
// it (none: the label's own colour), whether a <b> tag made it bold, and the id of the
// <link> it lies in (none: not a link), by which a tap on it is told apart.
struct TextRun {
    // Spelt out so a run written {text, colour, bold} is still one that is no link.
    TextRun(std::string text = {}, std::optional<Color> color = std::nullopt, bool bold = false,
            std::optional<std::string> link = std::nullopt)
        : text(std::move(text)), color(color), bold(bold), link(std::move(link)) {}

    std::string text;
    std::optional<Color> color;
    bool bold = false;
    std::optional<std::string> link;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace inkvale
