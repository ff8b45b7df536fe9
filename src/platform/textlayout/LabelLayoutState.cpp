/*
 * Turns a label's inputs into text layout requests and keeps the answers. Layout and measuring
 * share one cached parse of the text, pass it through requestFor() and store their result beside
 * the inputs it came from. Finding the mark's page needs the finished layout as well, because it
 * borrows that layout's font size and pages, so layout() has to come before markPage().
 */
#include "platform/textlayout/LabelLayoutState.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/text/RichText.h"

namespace inkvale {

namespace {

// Reads the alignment's fraction along axis 0: exactly 0 is left, other values below 1 are centre,
// and 1 or more is right.
HorizontalAlignment horizontalOf(Alignment alignment) {
    const float along = alignmentOnAxis(alignment, 0);
    if (along == 0.0F) {
        return HorizontalAlignment::Left;
    }
    return along < 1.0F ? HorizontalAlignment::Center : HorizontalAlignment::Right;
}

VerticalAlignment verticalOf(Alignment alignment) {
    const float along = alignmentOnAxis(alignment, 1);
    if (along == 0.0F) {
        return VerticalAlignment::Top;
    }
    return along < 1.0F ? VerticalAlignment::Middle : VerticalAlignment::Bottom;
}

FontFamily familyOf(Text::FontFamily font) {
    return font == Text::FontFamily::Serif ? FontFamily::Serif : FontFamily::Sans;
}

// Only what measuring reads: the height and the page and fit settings do not matter.
LabelInputs measuringInputs(const LabelInputs& inputs) {
    // Fixed values make inputs that differ only in these fields compare equal, so a label whose
    // height goes from 80 to 120 keeps its measure.
    LabelInputs key = inputs;
    key.height = 0.0F;
    key.bestFit = false;
    key.bestFitMaxSize = 0;
    key.pageMode = false;
    key.alignment = Alignment::UpperLeft;
    return key;
}

// Only spaces count as blank, and a line without runs has no ink.
bool hasInk(const LaidOutLine& line) {
    return std::any_of(line.runs.begin(), line.runs.end(), [](const LaidOutRun& run) {
        return run.text.find_first_not_of(' ') != std::string::npos;
    });
}

}  // namespace

// Each TextLayout remembers a single request, so drawing, marking and measuring have one each and
// do not push out one another's result.
LabelLayoutState::LabelLayoutState(FontMetrics& metrics)
    : metrics_(&metrics), shown_(metrics), marked_(metrics), measure_(metrics) {}

TextLayoutRequest LabelLayoutState::requestFor(const LabelInputs& inputs,
                                               std::vector<TextRun> runs) {
    TextLayoutRequest request;
    request.runs = std::move(runs);
    request.width = inputs.width;
    request.height = inputs.height;
    request.family = familyOf(inputs.font);
    request.bold = inputs.bold;
    request.fontSize = inputs.fontSize;
    request.bestFit = inputs.bestFit;
    // The label's size is where best fit starts; it only shrinks from there.
    request.maxFontSize = std::min(inputs.fontSize, inputs.bestFitMaxSize);
    // Keeps the minimum from exceeding the maximum: a label of size 8 gets 8 for both, not 10 and
    // 8.
    request.minFontSize = std::min(BEST_FIT_MIN_SIZE, request.maxFontSize);
    request.horizontal = horizontalOf(inputs.alignment);
    request.vertical = verticalOf(inputs.alignment);
    request.pageMode = inputs.pageMode;
    return request;
}

std::vector<TextRun> LabelLayoutState::runsFor(const std::string& text, bool richText) {
    if (richText) {
        return RichText::parse(text);
    }
    std::vector<TextRun> plain;
    if (!text.empty()) {
        plain.emplace_back(text);
    }
    return plain;
}

const std::vector<TextRun>& LabelLayoutState::runsOf(const std::string& text, bool richText) {
    // The key is stored after the runs, so if parsing throws, the old text stays paired with its
    // own runs.
    if (!parsedText_ || *parsedText_ != text || parsedRich_ != richText) {
        runs_ = runsFor(text, richText);
        parsedText_ = text;
        parsedRich_ = richText;
    }
    return runs_;
}

const TextLayoutResult& LabelLayoutState::layout(const LabelInputs& inputs) {
    if (shownResult_ == nullptr || !shownInputs_ || *shownInputs_ != inputs) {
        // The pointer refers to the result shown_ keeps, so shown_ must serve no other request.
        // The runs are copied into the request, which leaves the cached ones intact.
        shownResult_ = &shown_.layout(requestFor(inputs, runsOf(inputs.text, inputs.richText)));
        shownInputs_ = inputs;
    }
    return *shownResult_;
}

float LabelLayoutState::measuredHeight(const LabelInputs& inputs) {
    LabelInputs key = measuringInputs(inputs);
    if (!measuredInputs_ || *measuredInputs_ != key) {
        // A separate copy gets the huge height; the key keeps height 0, so later calls compare
        // equal.
        LabelInputs unbounded = key;
        unbounded.height = std::numeric_limits<float>::max();
        const TextLayoutResult& result =
            measure_.layout(requestFor(unbounded, runsOf(key.text, key.richText)));
        // Three lines of height 48 measure 144.
        measuredHeight_ = static_cast<float>(result.lines.size()) * result.lineHeight;
        measuredInputs_ = std::move(key);
    }
    return measuredHeight_;
}

int LabelLayoutState::markPage(const LabelInputs& inputs, const TextLayoutResult& shown) {
    if (!inputs.pageMode || inputs.markByte == std::string::npos) {
        return 1;
    }
    if (!markedInputs_ || *markedInputs_ != inputs || markedFontSize_ != shown.fontSize) {
        LabelInputs before = inputs;
        // The mark is a byte offset into the raw text, tags included. One past the end takes the
        // whole text: 500 in a text of 120 bytes cuts at 120.
        before.text = inputs.text.substr(0, std::min(inputs.markByte, inputs.text.size()));
        // The size the whole text was laid out at, so the lines are the same lines.
        before.fontSize = shown.fontSize;
        // Best fit could settle on a larger size for the shorter text and wrap it elsewhere.
        before.bestFit = false;
        // Uses runsFor() rather than runsOf(), so the cut text does not replace the cached runs of
        // the whole one.
        const TextLayoutResult& result =
            marked_.layout(requestFor(before, runsFor(before.text, before.richText)));
        markedLine_.reset();
        // Counts down with i one above the index, because an unsigned index cannot go below 0 to
        // end the loop.
        for (std::size_t i = result.lines.size(); i > 0; --i) {
            if (hasInk(result.lines[i - 1])) {
                markedLine_ = i - 1;
                break;
            }
        }
        markedInputs_ = inputs;
        markedFontSize_ = shown.fontSize;
    }
    if (!markedLine_) {
        return 1;
    }
    // Pages follow one another, so the first whose end lies beyond the line holds it. With five
    // lines a page, line index 7 fails 7 < 5, passes 7 < 10 and gives page 2.
    for (std::size_t page = 0; page < shown.pages.size(); ++page) {
        const TextPage& p = shown.pages[page];
        if (*markedLine_ < p.firstLine + p.lineCount) {
            return static_cast<int>(page) + 1;
        }
    }
    // A line beyond the last page counts as on the last page, and without pages the answer is 1.
    return static_cast<int>(std::max<std::size_t>(shown.pages.size(), 1));
}

const TextLayoutResult* LabelLayoutState::result() const {
    return shownResult_;
}

}  // namespace inkvale
