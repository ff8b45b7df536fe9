#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/text/FontMetrics.h"
#include "platform/text/TextRun.h"

namespace inkvale {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// Everything a label's layout depends on. Two equal requests give the same layout, which is
// what lets TextLayout keep the last one.
struct TextLayoutRequest {
    std::vector<TextRun> runs;
    // The label's rect in reference pixels.
    float width = 0.0F;
    float height = 0.0F;
    FontFamily family = FontFamily::Serif;
    // The label's own boldness; a run's <b> makes it bold as well.
    bool bold = false;
    // The size used without best fit.
    int fontSize = 45;
    // Best fit: the largest size from minFontSize to maxFontSize at which the whole text
    // fits the rect; the minimum when none does.
    bool bestFit = false;
    int minFontSize = 10;
    int maxFontSize = 45;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    // Multiplies the face's line skip.
    float lineSpacing = 1.0F;
    // Page mode: the lines are split into pages that each fit the rect's height.
    bool pageMode = false;

    friend bool operator==(const TextLayoutRequest&, const TextLayoutRequest&) = default;
};

// A run placed on a line: x from the rect's left edge.
struct LaidOutRun {
    // Spelt out so a run written without its link is one that is no link.
    LaidOutRun(std::string text = {}, std::optional<Color> color = std::nullopt, bool bold = false,
               float x = 0.0F, float width = 0.0F, std::optional<std::string> link = std::nullopt)
        : text(std::move(text)),
          color(color),
          bold(bold),
          x(x),
          width(width),
          link(std::move(link)) {}

    std::string text;
    std::optional<Color> color;
    bool bold = false;
    float x = 0.0F;
    float width = 0.0F;
    std::optional<std::string> link;

    friend bool operator==(const LaidOutRun&, const LaidOutRun&) = default;
};

// One line: x of its left edge after alignment (a paragraph indent lies inside the line, so
// its first run starts further right), y of its top and of its baseline measured down from
// the top of the rect (in page mode, from the top of the rect when its page is shown), and
// its width without the spaces it ends with.
struct LaidOutLine {
    std::vector<LaidOutRun> runs;
    float x = 0.0F;
    float y = 0.0F;
    float baseline = 0.0F;
    float width = 0.0F;

    friend bool operator==(const LaidOutLine&, const LaidOutLine&) = default;
};

// The lines [firstLine, firstLine + lineCount) shown together.
struct TextPage {
    std::size_t firstLine = 0;
    std::size_t lineCount = 0;

    friend bool operator==(const TextPage&, const TextPage&) = default;
};

// Where a word starts that the layout had to break because it is wider than its line: the
// index of its first run in the request and the byte in that run's text.
struct BrokenWord {
    std::size_t run = 0;
    std::size_t byte = 0;

    friend bool operator==(const BrokenWord&, const BrokenWord&) = default;
};

struct TextLayoutResult {
    // The size the text was laid out at (best fit's choice, or the request's size).
    int fontSize = 0;
    LineMetrics metrics;
    // Line skip x line spacing: the height every line takes.
    float lineHeight = 0.0F;
    std::vector<LaidOutLine> lines;
    // Without page mode: one page with every line. An empty text has one empty page.
    std::vector<TextPage> pages;
    // Whether all lines fit the rect's height and width (in page mode: on one page).
    bool fits = true;
    // The words wider than their line, broken between characters (or at a style change
    // inside them), in text order. A word moved whole to the next line is not among them.
    std::vector<BrokenWord> brokenWords;

    [[nodiscard]] std::size_t pageCount() const { return pages.size(); }

    // The id of the link drawn at (x, y) on the page (x from the rect's left edge, y down
    // from its top, as the lines are placed), or none when no link run is there.
    [[nodiscard]] std::optional<std::string> linkAt(std::size_t page, float x, float y) const;

    friend bool operator==(const TextLayoutResult&, const TextLayoutResult&) = default;
};

}  // namespace inkvale
