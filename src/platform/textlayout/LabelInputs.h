#pragma once

#include <cstddef>
#include <string>

#include "platform/elements/Alignment.h"
#include "platform/elements/Text.h"

namespace inkvale {

// Everything a label's layout reads from its Text and its element's rect. Compared whole
// each frame, so a label whose inputs did not change is not laid out again.
struct LabelInputs {
    std::string text;
    bool richText = true;
    float width = 0.0F;
    float height = 0.0F;
    Text::FontFamily font = Text::FontFamily::Sans;
    int fontSize = 40;
    bool bold = false;
    bool bestFit = false;
    int bestFitMaxSize = 40;
    Alignment alignment = Alignment::UpperLeft;
    bool pageMode = false;
    std::size_t markByte = std::string::npos;

    // The inputs of a text in a rect of the given size.
    static LabelInputs of(const Text& text, float width, float height);

    friend bool operator==(const LabelInputs&, const LabelInputs&) = default;
};

}  // namespace inkvale
