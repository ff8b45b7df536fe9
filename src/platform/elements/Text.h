#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/elements/Alignment.h"
#include "platform/elements/Component.h"

namespace inkvale {

// A rich-text label's properties. Plain data: the text layout (wrapping, best fit, page
// splitting) reads them and the page count it finds; drawing reads both.
class Text final : public Component {
public:
    enum class FontFamily { Serif, Sans };

    // Rich text as the content writes it (<color=#RRGGBB>, <b>, tabs as indents).
    std::string text;
    // False: the text is drawn exactly as written, tags included, in the label's own colour
    // and weight; for words the player typed, which must never turn into markup.
    bool richText = true;
    FontFamily font = FontFamily::Sans;
    // In reference pixels; with bestFit, the size used when the text fits at it.
    int fontSize = 40;
    // Shrinks the font until the text fits, never above bestFitMaxSize.
    bool bestFit = false;
    int bestFitMaxSize = 40;
    Color color{0.0F, 0.0F, 0.0F, 1.0F};
    Alignment alignment = Alignment::UpperLeft;
    bool bold = false;
    // Page mode: the text is split into pages of whole lines that fit the rect; one is
    // shown, counted from 1.
    bool pageMode = false;
    int shownPage = 1;
    bool raycastTarget = true;
    // How rich-text colours are drawn: a run whose <color> is `from` is drawn in `to`, so a
    // style can give a colour its text names a shade of its own palette (a dark name on a
    // dark panel). Runs of other colours, and the label's own colour, are drawn as they are.
    struct RunColor {
        Color from;
        Color to;
        friend bool operator==(const RunColor&, const RunColor&) = default;
    };
    std::vector<RunColor> runColors;
    // In page mode, a byte of `text` where one part of it ends and the next begins (npos:
    // none). The text pass reports the page on which the part before it ends, so a reader
    // can open a long text at the end of what came before. Meant to sit just after a line
    // feed: the part before then breaks into the same lines alone as in the whole text.
    std::size_t markByte = std::string::npos;

    // What the text pass keeps for this label between frames (its laid-out lines and the
    // inputs they came from). The pass gives it meaning; the label owns it, so it goes
    // with the label.
    class LayoutState {
    public:
        LayoutState() = default;
        virtual ~LayoutState() = default;
        LayoutState(const LayoutState&) = delete;
        LayoutState& operator=(const LayoutState&) = delete;
    };

    // Set by the text pass: how many pages the text fills in its rect (1 outside page
    // mode). The pass also keeps shownPage within 1..pageCount.
    int pageCount = 1;
    // Set by the text pass in page mode with a mark: the page holding the last line with
    // something on it before markByte (1 when there is none, or no mark).
    int markPage = 1;
    std::unique_ptr<LayoutState> layoutState;
};

}  // namespace inkvale
