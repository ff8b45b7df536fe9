#pragma once

#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayoutTypes.h"

namespace inkvale {

class Element;
class Text;

// Joins the labels of an element tree to the text layout. After the element layout pass
// has given every element its rect, this lays out each active Text within its element's
// rect (localRect size): the rich text parsed, with the label's font, size, boldness,
// alignment, best fit and page mode. It stores the page count on the Text (1 outside
// page mode), keeps the shown page within 1..pageCount, and keeps the layout on the Text
// for drawing (result()). A label whose inputs (text, rect size, font and its settings)
// did not change since its last layout is not laid out again.
//
// Labels that size themselves: an element with a Text and a ContentSizeFitter whose
// vertical fit is PreferredSize gets its LayoutElement's preferred height (a LayoutElement
// is added when it has none) set to the height its text takes at its width; the fitter and
// the parent's group then size it as they would any element. So a frame runs:
//   1. the element layout (Layout::run);
//   2. the text pass;
//   3. only when step 2 changed such a height: the element layout again, then the text
//      pass again (laying the resized labels out in their new rects).
// run() does all three. A fitted label's measure uses its font size without best fit or
// pages; its width is its rect's width after step 1.
//
// Texts that are disabled, or whose element is inactive or destroyed, are skipped and
// keep what they had.
class TextLayoutPass {
public:
    // `metrics` is observed and must outlive the pass and the layouts it leaves on texts.
    explicit TextLayoutPass(FontMetrics& metrics);

    // The element layout and the text pass over the tree under root, in the order above.
    // Returns whether the element layout changed any rect.
    bool run(Element& root);

    // Step 2 alone: lays out the active labels under root (root included) in their
    // current rects. Returns true when a fitted label's preferred height changed, so the
    // element layout and this pass must run again; such labels are laid out then.
    bool layoutTexts(Element& root);

    // The height the element's Text takes at a width: its lines times its line height at
    // its font size, without best fit or pages. Fails with a GameError when the element
    // has no Text.
    float preferredHeight(Element& textElement, float width);

    // The layout the pass last left on a text, or null when it has none yet.
    static const TextLayoutResult* result(const Text& text);

private:
    void walk(Element& element, bool& resized);
    void layoutLabel(Element& element, Text& text, bool& resized);

    FontMetrics* metrics_;
};

}  // namespace inkvale
