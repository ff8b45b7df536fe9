#pragma once

#include <cstddef>
#include <optional>

#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayoutTypes.h"

namespace inkvale {

// Lays out a label's rich text: word wrapping at spaces (a word longer than the line breaks
// between characters), line feeds, a tab at the start of a paragraph as an indent of four
// spaces' advance (a tab elsewhere is a gap of the same width), alignment, best fit and page
// mode. Keeps the last request and its result, so a label asking again with nothing
// changed costs one comparison.
class TextLayout {
public:
    // Tabs indent by this many spaces' advance of the label's face.
    static constexpr int TAB_SPACES = 4;

    // `metrics` is observed and must outlive the layout.
    explicit TextLayout(FontMetrics& metrics);

    // The layout of the request; recomputed only when the request differs from the last.
    const TextLayoutResult& layout(const TextLayoutRequest& request);

    // Forgets the kept result, so the next layout computes afresh.
    void invalidate();

    // How many times a layout was computed rather than reused.
    [[nodiscard]] std::size_t computations() const { return computations_; }

private:
    FontMetrics* metrics_;
    std::optional<TextLayoutRequest> lastRequest_;
    TextLayoutResult lastResult_;
    std::size_t computations_ = 0;
};

}  // namespace inkvale
