#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/elements/Text.h"
#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextLayoutTypes.h"
#include "platform/text/TextRun.h"
#include "platform/textlayout/LabelInputs.h"

namespace inkvale {

// What the text pass keeps on one label: the parsed runs of its text, its layout in its
// rect (for drawing) and its measured height at a width (for content fitting), each with
// the inputs it came from, so asking again with the same inputs costs one comparison.
class LabelLayoutState final : public Text::LayoutState {
public:
    // Smallest size best fit shrinks a label to.
    static constexpr int BEST_FIT_MIN_SIZE = 10;

    // `metrics` is observed and must outlive the state.
    explicit LabelLayoutState(FontMetrics& metrics);

    [[nodiscard]] const FontMetrics& metrics() const { return *metrics_; }

    // The label's layout for the inputs; laid out afresh only when they differ from the
    // last call's.
    const TextLayoutResult& layout(const LabelInputs& inputs);

    // The height all lines of the text take at the inputs' width and font size (no best
    // fit, no pages; the inputs' height is ignored).
    float measuredHeight(const LabelInputs& inputs);

    // In page mode with a mark (LabelInputs::markByte): the page of `shown` (the layout of
    // the same inputs) that holds the last line with something on it before the mark,
    // found by laying out the text before the mark alone at the size `shown` has. 1 without
    // a mark, outside page mode, or when nothing comes before the mark.
    int markPage(const LabelInputs& inputs, const TextLayoutResult& shown);

    // The last layout, or null before the first.
    [[nodiscard]] const TextLayoutResult* result() const;

    // The request a label's inputs make of the text layout.
    static TextLayoutRequest requestFor(const LabelInputs& inputs, std::vector<TextRun> runs);

private:
    // The runs of a label's text: parsed as rich text, or one plain run when it is not.
    const std::vector<TextRun>& runsOf(const std::string& text, bool richText);
    static std::vector<TextRun> runsFor(const std::string& text, bool richText);

    FontMetrics* metrics_;
    std::optional<std::string> parsedText_;
    bool parsedRich_ = true;
    std::vector<TextRun> runs_;

    TextLayout shown_;
    std::optional<LabelInputs> shownInputs_;
    const TextLayoutResult* shownResult_ = nullptr;

    TextLayout marked_;
    std::optional<LabelInputs> markedInputs_;
    int markedFontSize_ = 0;
    // The index of the last line with something on it before the mark; none: no such line.
    std::optional<std::size_t> markedLine_;

    TextLayout measure_;
    std::optional<LabelInputs> measuredInputs_;
    float measuredHeight_ = 0.0F;
};

}  // namespace inkvale
