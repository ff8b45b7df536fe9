#include "RichText.h"

#include <cstddef>
#include <string>

namespace inkvale {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

float channel(std::string_view hex, std::size_t at) {
    return static_cast<float>(hexDigit(hex[at]) * 16 + hexDigit(hex[at + 1])) / 255.0F;
}

// Collects the runs, merging a run into the previous one when their styles match.
class RunBuilder {
public:
    void append(std::string_view text, const std::optional<Color>& color, bool bold) {
        if (text.empty()) {
            return;
        }
        if (!runs_.empty() && runs_.back().color == color && runs_.back().bold == bold) {
            runs_.back().text.append(text);
            return;
        }
        runs_.push_back(TextRun{std::string(text), color, bold});
    }

    std::vector<TextRun> take() { return std::move(runs_); }

private:
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> RichText::parseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (hexDigit(text[i]) < 0) {
            return std::nullopt;
        }
    }
    Color color{channel(text, 1), channel(text, 3), channel(text, 5), 1.0F};
    if (text.size() == 9) {
        color.a = channel(text, 7);
    }
    return color;
}

std::vector<TextRun> RichText::parse(std::string_view text) {
    RunBuilder builder;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::size_t literalStart = 0;
    std::size_t pos = 0;

    const auto currentColor = [&colors]() -> std::optional<Color> {
        if (colors.empty()) {
            return std::nullopt;
        }
        return colors.back();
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
        if (innerOpen < close) {
            pos = innerOpen;
            continue;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        bool recognised = true;
        std::optional<Color> pushed;
        if (tag == "b") {
            // handled below, after the text before the tag is flushed
        } else if (tag == "/b") {
            recognised = boldDepth > 0;
        } else if (tag == "/color") {
            recognised = !colors.empty();
        } else if (tag.starts_with("color=")) {
            pushed = parseHexColor(tag.substr(6));
            recognised = pushed.has_value();
        } else {
            recognised = false;
        }
        if (!recognised) {
            pos = open + 1;
            continue;
        }
        builder.append(text.substr(literalStart, open - literalStart), currentColor(),
                       boldDepth > 0);
        if (tag == "b") {
            ++boldDepth;
        } else if (tag == "/b") {
            --boldDepth;
        } else if (tag == "/color") {
            colors.pop_back();
        } else {
            colors.push_back(*pushed);
        }
        pos = close + 1;
        literalStart = pos;
    }
    builder.append(text.substr(literalStart), currentColor(), boldDepth > 0);
    return builder.take();
}

}  // namespace inkvale
