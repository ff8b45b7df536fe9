#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/text/TextRun.h"

namespace inkvale {

// The rich-text markup the game's texts use: <color=#RRGGBB>, <color=#RRGGBBAA>, </color>,
// <b> and </b>, and <link="id"> ... </link> around a tappable stretch (the id says which
// one was tapped; the link's look is the colour and boldness around it). Tags nest; a
// colour tag's colour holds until its </color>, bold holds until every <b> is closed, a
// link holds until its </link>. Anything else that looks like a tag (an unknown name, a malformed
// colour, a closing tag with nothing open) is shown as the literal text it is, so a story
// writer sees the mistake on screen. A tag left open runs to the end of the text.
class RichText {
public:
    // The runs of the text in order; adjacent runs of the same style are merged and empty
    // runs are left out.
    static std::vector<TextRun> parse(std::string_view text);

    // The colour of "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); absent for
    // anything else.
    static std::optional<Color> parseHexColor(std::string_view text);
};

}  // namespace inkvale
