/*
 * Turns marked-up text into styled runs in one left-to-right scan. The parser tracks the open
 * colours, the open links and the bold depth; a recognised tag first flushes the text before it in
 * the style still in force, and only then changes that state. A rejected tag just moves the search
 * position on, so its characters stay in the pending literal text. The builder drops empty
 * stretches and joins equal neighbours.
 */
#include "RichText.h"

#include <cstddef>
#include <string>

#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// Collects the runs, merging a run into the previous one when their styles match.
class RunBuilder {
public:
    void append(std::string_view text, const std::optional<Color>& color, bool bold,
                const std::optional<std::string>& link) {
        if (text.empty()) {
            return;
        }
        // Tags around nothing leave no seam: "a<b></b>b" appends "a", skips the empty bold text
        // and then extends the first run to "ab".
        if (!runs_.empty() && runs_.back().color == color && runs_.back().bold == bold &&
            runs_.back().link == link) {
            runs_.back().text.append(text);
            return;
        }
        runs_.emplace_back(std::string(text), color, bold, link);
    }

    std::vector<TextRun> take() { return std::move(runs_); }

private:
    std::vector<TextRun> runs_;
};

// The id of <link="id">: one or more characters, none of them a quote.
std::optional<std::string> linkId(std::string_view tag) {
    constexpr std::string_view OPEN = "link=\"";
    // The shortest tag accepted has 8 characters: the 6 of OPEN, one of the id and the closing
    // quote. Without the size check a bare OPEN, which itself ends in a quote, would make the
    // length below wrap around.
    if (!tag.starts_with(OPEN) || tag.size() < OPEN.size() + 2 || tag.back() != '"') {
        return std::nullopt;
    }
    const std::string_view id = tag.substr(OPEN.size(), tag.size() - OPEN.size() - 1);
    if (id.find('"') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(id);
}

}  // namespace

std::optional<Color> RichText::parseHexColor(std::string_view text) {
    return Color::fromHex(text);
}

std::vector<TextRun> RichText::parse(std::string_view text) {
    RunBuilder builder;
    std::vector<Color> colors;
    // A count is enough because bold carries no value to restore: in "<b><b>x</b>y</b>" the depth
    // is still 1 at "y", which stays bold.
    int boldDepth = 0;
    // Links do not nest: the innermost open one names the text.
    std::vector<std::string> links;
    std::size_t literalStart = 0;
    std::size_t pos = 0;

    const auto currentColor = [&colors]() -> std::optional<Color> {
        if (colors.empty()) {
            return std::nullopt;
        }
        return colors.back();
    };
    const auto currentLink = [&links]() -> std::optional<std::string> {
        if (links.empty()) {
            return std::nullopt;
        }
        return links.back();
    };

    while (pos < text.size()) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        // A '<' inside the candidate tag means the first '<' was literal text.
        const std::size_t innerOpen = text.find('<', open + 1);
        // With no further '<', innerOpen is npos and never below close. In "a < b <b>" the scan
        // restarts at index 6, while literalStart stays at 0 and keeps the skipped text.
        if (innerOpen < close) {
            pos = innerOpen;
            continue;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        bool recognised = true;
        std::optional<Color> pushed;
        std::optional<std::string> link;
        if (tag == "b") {
            // handled below, after the text before the tag is flushed
        } else if (tag == "/b") {
            recognised = boldDepth > 0;
        } else if (tag == "/color") {
            recognised = !colors.empty();
        } else if (tag.starts_with("color=")) {
            pushed = parseHexColor(tag.substr(6));
            recognised = pushed.has_value();
        } else if (tag == "/link") {
            recognised = !links.empty();
        } else if (tag.starts_with("link=")) {
            link = linkId(tag);
            recognised = link.has_value();
        } else {
            recognised = false;
        }
        if (!recognised) {
            pos = open + 1;
            continue;
        }
        builder.append(text.substr(literalStart, open - literalStart), currentColor(),
                       boldDepth > 0, currentLink());
        if (tag == "b") {
            ++boldDepth;
        } else if (tag == "/b") {
            --boldDepth;
        } else if (tag == "/color") {
            colors.pop_back();
        } else if (tag == "/link") {
            links.pop_back();
        } else if (link) {
            links.push_back(std::move(*link));
        } else {
            // Only a recognised colour tag gets this far, so pushed holds a value.
            colors.push_back(*pushed);
        }
        pos = close + 1;
        literalStart = pos;
    }
    // The tail takes whatever styles are still open, and includes a '<' that never found its '>'.
    builder.append(text.substr(literalStart), currentColor(), boldDepth > 0, currentLink());
    return builder.take();
}

}  // namespace inkvale
