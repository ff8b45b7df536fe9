#include "TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/GameError.h"

namespace inkvale {

namespace {

// Widths and heights are sums of float advances; this much slack keeps a line that fits
// exactly by hand from being pushed over by rounding.
constexpr float TOLERANCE = 0.01F;

// A byte range of one run's text.
struct Fragment {
    std::uint32_t run = 0;
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

enum class TokenKind { Word, Spaces, Tab, LineFeed };

// A word owns `count` consecutive fragments from `first` (it may change style mid-word);
// a run of spaces owns one; tabs and line feeds own none.
struct Token {
    TokenKind kind = TokenKind::Word;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct Tokens {
    std::vector<Fragment> fragments;
    std::vector<Token> tokens;
};

bool isWordByte(char c) {
    return c != ' ' && c != '\t' && c != '\n' && c != '\r';
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

std::uint32_t u32(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

// Splits the runs into words, spaces, tabs and line feeds; does not depend on the size, so
// best fit tokenizes once.
Tokens tokenize(const std::vector<TextRun>& runs) {
    Tokens out;
    bool inWord = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                out.tokens.push_back(Token{TokenKind::LineFeed, 0, 0});
                inWord = false;
                ++i;
            } else if (c == '\r') {
                // Carriage returns of Windows line ends are not drawn and break nothing.
                ++i;
            } else if (c == '\t') {
                out.tokens.push_back(Token{TokenKind::Tab, 0, 0});
                inWord = false;
                ++i;
            } else if (c == ' ') {
                std::size_t j = i;
                while (j < text.size() && text[j] == ' ') {
                    ++j;
                }
                out.tokens.push_back(Token{TokenKind::Spaces, u32(out.fragments.size()), 1});
                out.fragments.push_back(Fragment{u32(r), u32(i), u32(j)});
                inWord = false;
                i = j;
            } else {
                std::size_t j = i;
                while (j < text.size() && isWordByte(text[j])) {
                    ++j;
                }
                if (inWord) {
                    ++out.tokens.back().count;
                } else {
                    out.tokens.push_back(Token{TokenKind::Word, u32(out.fragments.size()), 1});
                }
                out.fragments.push_back(Fragment{u32(r), u32(i), u32(j)});
                inWord = true;
                i = j;
            }
        }
    }
    return out;
}

// Whether a fragment begins with a dash that must not start a line: the em dash and the
// en dash of Russian typography, which belong to the word before them.
bool startsWithDash(const std::vector<TextRun>& runs, const Fragment& fragment) {
    const std::string_view text = std::string_view(runs[fragment.run].text)
                                      .substr(fragment.begin, fragment.end - fragment.begin);
    return text.starts_with("\u2014") || text.starts_with("\u2013");
}

// A word, the spaces after it and a word that begins with a dash become one word, as if
// the spaces were a no-break space: "тихо —" moves to the next line whole rather than
// leaving the dash to open a line. A dash that opens a paragraph (a line of dialogue) has
// no word before it and stays where it is.
void bindDashes(const std::vector<TextRun>& runs, Tokens& tokens) {
    std::vector<Token> bound;
    bound.reserve(tokens.tokens.size());
    const std::vector<Token>& all = tokens.tokens;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Token& token = all[i];
        if (token.kind == TokenKind::Spaces && !bound.empty() &&
            bound.back().kind == TokenKind::Word && i + 1 < all.size() &&
            all[i + 1].kind == TokenKind::Word &&
            startsWithDash(runs, tokens.fragments[all[i + 1].first])) {
            // Fragments are in text order, so the word, the spaces and the dashed word
            // are consecutive ones.
            bound.back().count += token.count + all[i + 1].count;
            ++i;
            continue;
        }
        bound.push_back(token);
    }
    tokens.tokens = std::move(bound);
}

// Greedy line breaking of the tokens at one font size. Runs' x are relative to the line's
// left edge; alignment and vertical placement come afterwards.
class LineBreaker {
public:
    LineBreaker(FontMetrics& metrics, const TextLayoutRequest& request, const Tokens& tokens,
                int size)
        : metrics_(metrics), request_(request), tokens_(tokens), size_(size) {
        spaceWidth_[0] = metrics_.textWidth(face(false), " ");
        spaceWidth_[1] = request_.bold ? spaceWidth_[0] : metrics_.textWidth(face(true), " ");
        indent_ = static_cast<float>(TextLayout::TAB_SPACES) * spaceWidth_[0];
    }

    std::vector<LaidOutLine> breakLines() {
        for (const Token& token : tokens_.tokens) {
            switch (token.kind) {
                case TokenKind::Word:
                    placeWord(token);
                    break;
                case TokenKind::Spaces: {
                    const Fragment& fragment = tokens_.fragments[token.first];
                    const float count = static_cast<float>(fragment.end - fragment.begin);
                    pending_.push_back(Pending{&fragment, count * spaceWidth(fragment.run)});
                    pendingWidth_ += pending_.back().width;
                    break;
                }
                case TokenKind::Tab:
                    if (firstLineOfParagraph_ && !lineHasContent_ && pending_.empty()) {
                        x_ += indent_;
                        breakRun_ = true;
                    } else {
                        pending_.push_back(Pending{nullptr, indent_});
                        pendingWidth_ += indent_;
                    }
                    break;
                case TokenKind::LineFeed:
                    finishLine();
                    firstLineOfParagraph_ = true;
                    break;
            }
        }
        if (!tokens_.tokens.empty()) {
            finishLine();
        }
        return std::move(lines_);
    }

    [[nodiscard]] bool overflowsWidth() const { return overflowsWidth_; }

    // The words broken between characters (or at a style change inside them), in order.
    std::vector<BrokenWord> takeBrokenWords() { return std::move(brokenWords_); }

private:
    // Spaces (a fragment) or a tab's gap (no fragment) waiting for the next word.
    struct Pending {
        const Fragment* spaces;
        float width;
    };

    FontFace face(bool runBold) const {
        return FontFace{request_.family, request_.bold || runBold, size_};
    }

    float spaceWidth(std::uint32_t run) const {
        return spaceWidth_[request_.runs[run].bold ? 1 : 0];
    }

    std::string_view textOf(const Fragment& fragment) const {
        return std::string_view(request_.runs[fragment.run].text)
            .substr(fragment.begin, fragment.end - fragment.begin);
    }

    float measure(std::uint32_t run, std::string_view text) {
        return metrics_.textWidth(face(request_.runs[run].bold), text);
    }

    float available() const { return request_.width - x_ + TOLERANCE; }

    void placeWord(const Token& token) {
        float total = 0.0F;
        widths_.clear();
        for (std::uint32_t i = 0; i < token.count; ++i) {
            const Fragment& fragment = tokens_.fragments[token.first + i];
            widths_.push_back(measure(fragment.run, textOf(fragment)));
            total += widths_.back();
        }
        if (lineHasContent_ && pendingWidth_ + total > available()) {
            finishLine();
        }
        flushPending();
        if (total <= available()) {
            for (std::uint32_t i = 0; i < token.count; ++i) {
                const Fragment& fragment = tokens_.fragments[token.first + i];
                append(fragment.run, textOf(fragment), widths_[i]);
            }
            return;
        }
        const Fragment& first = tokens_.fragments[token.first];
        wordStart_ = BrokenWord{first.run, first.begin};
        wordStarted_ = false;
        wordBroken_ = false;
        for (std::uint32_t i = 0; i < token.count; ++i) {
            const Fragment& fragment = tokens_.fragments[token.first + i];
            placeBroken(fragment.run, textOf(fragment), widths_[i]);
        }
    }

    // A piece of a word too long for a line: as many characters as fit on each line, at
    // least one on a line of its own. The code points' ends are found once for the piece;
    // each line then measures prefixes of what is left only around the count the last line
    // took (see fittingCount), so a line costs a few measurements of about its own length
    // and the piece costs time linear in its length.
    void placeBroken(std::uint32_t run, std::string_view text, float width) {
        if (width <= available()) {
            append(run, text, width);
            wordStarted_ = true;
            return;
        }
        ends_.clear();
        for (std::size_t i = 1; i <= text.size(); ++i) {
            if (i == text.size() || !isContinuation(text[i])) {
                ends_.push_back(u32(i));
            }
        }
        std::size_t placed = 0;  // code points already on earlier lines
        while (placed < ends_.size()) {
            const std::size_t begin = placed == 0 ? 0 : ends_[placed - 1];
            const auto prefix = [&](std::size_t count) {
                return text.substr(begin, ends_[placed + count - 1] - begin);
            };
            const Fit fit = fittingCount(run, ends_.size() - placed, prefix);
            if (fit.count == ends_.size() - placed) {
                append(run, prefix(fit.count), fit.width);
                wordStarted_ = true;
                return;
            }
            std::size_t count = fit.count;
            float countWidth = fit.width;
            if (count == 0) {
                if (x_ > 0.0F || lineHasContent_) {
                    breakWord();
                    continue;
                }
                count = 1;
                countWidth = fit.firstWidth;
                overflowsWidth_ = true;
            }
            append(run, prefix(count), countWidth);
            wordStarted_ = true;
            breakWord();
            placed += count;
            lastFit_ = count;
        }
    }

    struct Fit {
        std::size_t count = 0;    // the most code points that fit what is left of the line
        float width = 0.0F;       // their width (0 when none fits)
        float firstWidth = 0.0F;  // the first code point's width, measured when none fits
    };

    // The most of the first `left` code points (`prefix(n)` is the text of the first n)
    // that fit what is left of the line. A prefix is taken to grow no narrower as it gets
    // longer (kerning never takes back a whole advance), so the counts that fit run from 0
    // up to the answer: the search starts at the count the last line took, steps away from
    // it by 1, 2, 4... until it passes the answer, and halves the gap it is left with.
    // With lines of much the same length that is two or three measurements a line; the
    // answer is the one a binary search over every prefix finds, at a fraction of its cost.
    template <typename Prefix>
    Fit fittingCount(std::uint32_t run, std::size_t left, const Prefix& prefix) {
        Fit fit;
        std::size_t tooMany = left + 1;  // a count known not to fit
        // Whether the first `count` code points fit; their width is kept when they do. Every
        // count tried lies above fit.count, so the width kept is that of fit.count.
        const auto fits = [&](std::size_t count) {
            const float w = measure(run, prefix(count));
            if (w <= available()) {
                fit.width = w;
                return true;
            }
            if (count == 1) {
                fit.firstWidth = w;
            }
            return false;
        };
        const std::size_t start = std::clamp<std::size_t>(lastFit_, 1, left);
        std::size_t step = 1;
        if (fits(start)) {
            fit.count = start;
            while (fit.count < left) {
                const std::size_t next = std::min(fit.count + step, left);
                if (!fits(next)) {
                    tooMany = next;
                    break;
                }
                fit.count = next;
                step *= 2;
            }
        } else {
            tooMany = start;
            while (tooMany > 1) {
                const std::size_t next = tooMany - std::min(step, tooMany - 1);
                if (fits(next)) {
                    fit.count = next;
                    break;
                }
                tooMany = next;
                step *= 2;
            }
        }
        while (tooMany - fit.count > 1) {
            const std::size_t middle = fit.count + (tooMany - fit.count) / 2;
            if (fits(middle)) {
                fit.count = middle;
            } else {
                tooMany = middle;
            }
        }
        return fit;
    }

    // Ends the line inside the word being placed: the word counts as broken when some of
    // it is on the line already.
    void breakWord() {
        if (wordStarted_ && !wordBroken_) {
            wordBroken_ = true;
            brokenWords_.push_back(wordStart_);
        }
        finishLine();
    }

    void flushPending() {
        for (const Pending& gap : pending_) {
            if (gap.spaces == nullptr) {
                x_ += gap.width;
                breakRun_ = true;
            } else {
                append(gap.spaces->run, textOf(*gap.spaces), gap.width);
            }
        }
        pending_.clear();
        pendingWidth_ = 0.0F;
    }

    void append(std::uint32_t run, std::string_view text, float width) {
        const TextRun& source = request_.runs[run];
        const bool bold = request_.bold || source.bold;
        std::vector<LaidOutRun>& runs = line_.runs;
        if (!breakRun_ && !runs.empty() && runs.back().bold == bold &&
            runs.back().color == source.color && runs.back().link == source.link) {
            runs.back().text.append(text);
            runs.back().width += width;
        } else {
            runs.emplace_back(std::string(text), source.color, bold, x_, width, source.link);
        }
        breakRun_ = false;
        x_ += width;
        lineHasContent_ = true;
    }

    void finishLine() {
        line_.width = x_;
        lines_.push_back(std::move(line_));
        line_ = LaidOutLine{};
        x_ = 0.0F;
        pending_.clear();
        pendingWidth_ = 0.0F;
        lineHasContent_ = false;
        breakRun_ = false;
        firstLineOfParagraph_ = false;
    }

    FontMetrics& metrics_;
    const TextLayoutRequest& request_;
    const Tokens& tokens_;
    int size_;
    float spaceWidth_[2] = {0.0F, 0.0F};
    float indent_ = 0.0F;

    std::vector<LaidOutLine> lines_;
    LaidOutLine line_;
    float x_ = 0.0F;
    std::vector<Pending> pending_;
    float pendingWidth_ = 0.0F;
    bool lineHasContent_ = false;
    bool breakRun_ = false;
    bool firstLineOfParagraph_ = true;
    bool overflowsWidth_ = false;
    std::vector<float> widths_;
    // The byte offset after each code point of the piece being broken.
    std::vector<std::uint32_t> ends_;
    // How many code points the last broken line took: where the next line's search starts.
    std::size_t lastFit_ = 1;
    // The word being placed: where it starts, whether some of it is placed, whether it was
    // broken.
    BrokenWord wordStart_;
    bool wordStarted_ = false;
    bool wordBroken_ = false;
    std::vector<BrokenWord> brokenWords_;
};

struct SizedLines {
    int size = 0;
    LineMetrics metrics;
    float lineHeight = 0.0F;
    std::vector<LaidOutLine> lines;
    std::vector<BrokenWord> brokenWords;
    bool fits = true;
};

SizedLines breakAtSize(FontMetrics& metrics, const TextLayoutRequest& request, const Tokens& tokens,
                       int size) {
    SizedLines out;
    out.size = size;
    out.metrics = metrics.lineMetrics(FontFace{request.family, request.bold, size});
    out.lineHeight = out.metrics.lineSkip * request.lineSpacing;
    LineBreaker breaker(metrics, request, tokens, size);
    out.lines = breaker.breakLines();
    out.brokenWords = breaker.takeBrokenWords();
    const float height = static_cast<float>(out.lines.size()) * out.lineHeight;
    out.fits = !breaker.overflowsWidth() && height <= request.height + TOLERANCE;
    return out;
}

void checkSize(int size) {
    if (size < 1) {
        throw GameError("Text layout needs a font size of at least 1, got " + std::to_string(size));
    }
}

TextLayoutResult compute(FontMetrics& metrics, const TextLayoutRequest& request) {
    Tokens tokens = tokenize(request.runs);
    bindDashes(request.runs, tokens);
    SizedLines chosen;
    if (request.bestFit) {
        checkSize(request.minFontSize);
        // Fitting is taken as monotone in the size: a smaller face never needs more lines.
        int low = request.minFontSize;
        int high = std::max(request.minFontSize, request.maxFontSize);
        bool found = false;
        while (low <= high) {
            const int mid = low + (high - low) / 2;
            SizedLines candidate = breakAtSize(metrics, request, tokens, mid);
            if (candidate.fits) {
                chosen = std::move(candidate);
                found = true;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        if (!found) {
            chosen = breakAtSize(metrics, request, tokens, request.minFontSize);
        }
    } else {
        checkSize(request.fontSize);
        chosen = breakAtSize(metrics, request, tokens, request.fontSize);
    }

    TextLayoutResult result;
    result.fontSize = chosen.size;
    result.metrics = chosen.metrics;
    result.lineHeight = chosen.lineHeight;
    result.fits = chosen.fits;
    result.lines = std::move(chosen.lines);
    result.brokenWords = std::move(chosen.brokenWords);

    for (LaidOutLine& line : result.lines) {
        float offset = 0.0F;
        if (request.horizontal == HorizontalAlignment::Center) {
            offset = (request.width - line.width) / 2.0F;
        } else if (request.horizontal == HorizontalAlignment::Right) {
            offset = request.width - line.width;
        }
        line.x = offset;
        for (LaidOutRun& run : line.runs) {
            run.x += offset;
        }
    }

    const std::size_t lineCount = result.lines.size();
    std::size_t perPage = std::max<std::size_t>(lineCount, 1);
    if (request.pageMode) {
        const float fitting = std::floor((request.height + TOLERANCE) / result.lineHeight);
        perPage = fitting >= 1.0F ? static_cast<std::size_t>(fitting) : 1;
    }
    std::size_t first = 0;
    do {
        const std::size_t count = std::min(perPage, lineCount - first);
        result.pages.push_back(TextPage{first, count});
        const float blockHeight = static_cast<float>(count) * result.lineHeight;
        float top = 0.0F;
        if (request.vertical == VerticalAlignment::Middle) {
            top = (request.height - blockHeight) / 2.0F;
        } else if (request.vertical == VerticalAlignment::Bottom) {
            top = request.height - blockHeight;
        }
        for (std::size_t i = 0; i < count; ++i) {
            LaidOutLine& line = result.lines[first + i];
            line.y = top + static_cast<float>(i) * result.lineHeight;
            line.baseline = line.y + result.metrics.ascent;
        }
        first += count;
    } while (first < lineCount);
    return result;
}

}  // namespace

TextLayout::TextLayout(FontMetrics& metrics) : metrics_(&metrics) {}

const TextLayoutResult& TextLayout::layout(const TextLayoutRequest& request) {
    if (lastRequest_ && *lastRequest_ == request) {
        return lastResult_;
    }
    // Forget the old pair first, so a failure leaves nothing stale behind.
    lastRequest_.reset();
    lastResult_ = compute(*metrics_, request);
    lastRequest_ = request;
    ++computations_;
    return lastResult_;
}

void TextLayout::invalidate() {
    lastRequest_.reset();
}

std::optional<std::string> TextLayoutResult::linkAt(std::size_t page, float x, float y) const {
    if (page >= pages.size()) {
        return std::nullopt;
    }
    const TextPage& shown = pages[page];
    for (std::size_t i = shown.firstLine; i < shown.firstLine + shown.lineCount && i < lines.size();
         ++i) {
        const LaidOutLine& line = lines[i];
        if (y < line.y || y >= line.y + lineHeight) {
            continue;
        }
        for (const LaidOutRun& run : line.runs) {
            if (run.link && x >= run.x && x < run.x + run.width) {
                return run.link;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace inkvale
