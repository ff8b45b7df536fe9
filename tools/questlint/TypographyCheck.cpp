/*
 * Finds typographic faults in the texts of a quest: straight quotes, runs of dots, hyphens used as
 * dashes, and Latin letters inside Cyrillic words. Step and answer texts are first stripped to
 * what the player reads and split into paragraphs. Each paragraph is decoded into code points that
 * remember their byte positions, and one left-to-right scan collects the faults. The byte
 * positions then let the messages quote the original text without cutting a character in half.
 */
#include "TypographyCheck.h"

#include <algorithm>
#include <optional>

#include "platform/TextUtil.h"
#include "platform/text/RichText.h"

namespace inkvale {

namespace {

// `byte` and `length` tie the decoded value back to its place in the source text, which is how
// words and excerpts are cut out later.
struct CodePoint {
    char32_t value = 0;
    std::size_t byte = 0;
    std::size_t length = 1;
};

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself as
// U+FFFD, so a stray byte never hides the text after it.
std::vector<CodePoint> decode(std::string_view text) {
    std::vector<CodePoint> points;
    // Every code point takes at least one byte, so the byte count is an upper bound and the vector
    // never reallocates.
    points.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t value = lead;
        // The lead byte gives the length and the top bits of the value. For "Ж", bytes D0 96, D0 &
        // 1F is 10; shifted left by six and joined with 96 & 3F, which is 16, it gives 0416 (all
        // hexadecimal).
        if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
            value = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            value = lead & 0x0FU;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            value = lead & 0x07U;
        } else if (lead >= 0x80) {
            // Takes continuation bytes with no lead before them (80 to BF) and bytes from F8 up,
            // which start no sequence.
            points.push_back(CodePoint{0xFFFD, i, 1});
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, and the loop condition then keeps
        // text[i + k] from reading past the end.
        bool valid = i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0U) == 0x80U;
            value = (value << 6U) | (next & 0x3FU);
        }
        if (!valid) {
            points.push_back(CodePoint{0xFFFD, i, 1});
            // Steps over the lead byte alone, not the whole expected length, so a good character
            // right after it is still decoded.
            ++i;
            continue;
        }
        points.push_back(CodePoint{value, i, length});
        i += length;
    }
    return points;
}

bool isCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x052F;
}

// ASCII letters plus the accented ranges up to 024F. The multiplication and division signs, 00D7
// and 00F7, lie inside that range but are not letters.
bool isLatin(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

// Letters and what sits inside a word without breaking it: combining accents (a stress
// mark over a vowel) and the soft hyphen.
bool isWordPart(char32_t c) {
    return isCyrillic(c) || isLatin(c) || (c >= 0x0300 && c <= 0x036F) || c == 0x00AD;
}

// Includes the no-break, thin and narrow no-break spaces, since a hyphen between those is a dash
// just as between plain ones.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x2009 || c == 0x202F;
}

// The Cyrillic letter a Latin one passes for on screen.
std::optional<std::string_view> cyrillicTwin(char32_t latin) {
    static constexpr std::pair<char32_t, std::string_view> TWINS[] = {
        {'A', "А"}, {'B', "В"}, {'C', "С"}, {'E', "Е"}, {'H', "Н"}, {'K', "К"}, {'M', "М"},
        {'O', "О"}, {'P', "Р"}, {'T', "Т"}, {'X', "Х"}, {'Y', "У"}, {'a', "а"}, {'c', "с"},
        {'e', "е"}, {'k', "к"}, {'o', "о"}, {'p', "р"}, {'x', "х"}, {'y', "у"}};
    for (const auto& [from, to] : TWINS) {
        if (from == latin) {
            return to;
        }
    }
    // A letter such as "b" has no entry. It is still reported as a fault, just without the hint
    // about its twin.
    return std::nullopt;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The range is half open, from `from` up to but not including `to`. The result is a view into
// `text`, so it is valid only as long as that text is.
std::string_view bytesOf(std::string_view text, const std::vector<CodePoint>& points,
                         std::size_t from, std::size_t to) {
    if (from >= to) {
        return {};
    }
    const std::size_t start = points[from].byte;
    const std::size_t end = points[to - 1].byte + points[to - 1].length;
    return text.substr(start, end - start);
}

// The paragraph around the fault at `byte`. It is not marked where it is cut: an ellipsis
// there would read as part of the text, which may be the very fault.
std::string context(std::string_view paragraph, std::size_t byte) {
    const std::vector<CodePoint> points = decode(paragraph);
    const auto at = std::find_if(points.begin(), points.end(),
                                 [byte](const CodePoint& p) { return p.byte >= byte; });
    const auto index = static_cast<std::size_t>(at - points.begin());
    // The comparison comes first because the subtraction is unsigned and would wrap around for a
    // fault near the start of the paragraph.
    const std::size_t from = index > TypographyCheck::CONTEXT_CHARACTERS
                                 ? index - TypographyCheck::CONTEXT_CHARACTERS
                                 : 0;
    // The fault itself is the first character of the second half of the window, so up to
    // CONTEXT_CHARACTERS stand before it and the same number from it on.
    const std::size_t to = std::min(points.size(), index + TypographyCheck::CONTEXT_CHARACTERS);
    return quoted(bytesOf(paragraph, points, from, to));
}

// The text as the player reads it, split into paragraphs at the line feeds.
std::vector<std::string> readParagraphs(std::string_view text) {
    std::string plain;
    for (const TextRun& run : RichText::parse(text)) {
        // The runs are joined before anything is split or checked, so a word or a row of dots that
        // changes style halfway is judged as a whole.
        plain += run.text;
    }
    std::vector<std::string> paragraphs;
    for (std::string_view piece : TextUtil::split(plain, '\n')) {
        // Text with CR LF line ends keeps the CR after the split at the line feed; it is dropped
        // so that it doesn't count as a character of the paragraph.
        if (!piece.empty() && piece.back() == '\r') {
            piece.remove_suffix(1);
        }
        paragraphs.emplace_back(piece);
    }
    return paragraphs;
}

}  // namespace

// Scans with `i` on the next unread code point. Dot runs and words are consumed whole and move `i`
// to their end; everything else advances by one. Faults therefore come out in text order.
std::vector<TypographyCheck::Fault> TypographyCheck::faults(std::string_view paragraph) {
    const std::vector<CodePoint> points = decode(paragraph);
    std::vector<Fault> found;
    for (std::size_t i = 0; i < points.size();) {
        const char32_t c = points[i].value;
        if (c == '"') {
            found.push_back(Fault{Rule::STRAIGHT_QUOTE, points[i].byte,
                                  "a straight quote \" where «ёлочки» belong (and „лапки“ "
                                  "inside them)"});
        } else if (c == '.') {
            std::size_t end = i;
            while (end < points.size() && points[end].value == '.') {
                ++end;
            }
            // One or two dots pass, which allows "?..". A longer run is one fault that quotes all
            // its dots.
            if (end - i >= 3) {
                found.push_back(
                    Fault{Rule::THREE_DOTS, points[i].byte,
                          quoted(std::string(end - i, '.')) + " where the ellipsis \"…\" belongs"});
            }
            // Without this jump "...." would be reported twice, once from its first dot and again
            // from its second.
            i = end;
            continue;
        } else if (c == '-') {
            // The paragraph's edges count as spaces, so "- Да" is a fault, while "кто-то" and "-5"
            // are not, as each has a character touching the hyphen.
            const bool spaceBefore = i == 0 || isSpace(points[i - 1].value);
            const bool spaceAfter = i + 1 == points.size() || isSpace(points[i + 1].value);
            if (spaceBefore && spaceAfter) {
                found.push_back(Fault{Rule::HYPHEN_AS_DASH, points[i].byte,
                                      "a hyphen \"-\" used as a dash, where \"—\" belongs"});
            }
        } else if (isWordPart(c)) {
            std::size_t end = i;
            bool cyrillic = false;
            while (end < points.size() && isWordPart(points[end].value)) {
                cyrillic = cyrillic || isCyrillic(points[end].value);
                ++end;
            }
            // A purely Latin word is fine. A hyphen ends a word, so "TV-шоу" is read as two words,
            // neither of them mixed.
            if (cyrillic) {
                const std::string word = quoted(bytesOf(paragraph, points, i, end));
                for (std::size_t k = i; k < end; ++k) {
                    if (!isLatin(points[k].value)) {
                        continue;
                    }
                    const std::optional<std::string_view> twin = cyrillicTwin(points[k].value);
                    // Each Latin letter gets its own fault at its own byte, so a word with two of
                    // them is reported twice.
                    found.push_back(Fault{
                        Rule::LATIN_IN_RUSSIAN_WORD, points[k].byte,
                        "the Latin letter " +
                            quoted(paragraph.substr(points[k].byte, points[k].length)) +
                            " inside the Russian word " + word +
                            (twin ? " (it passes for the Cyrillic " + quoted(*twin) + ")" : "")});
                }
            }
            i = end;
            continue;
        }
        ++i;
    }
    return found;
}

// Appends to `out` and leaves what is already there, so one list can collect several quests.
void TypographyCheck::check(const QuestObj& quest, std::vector<Diagnostic>& out) {
    const std::string questName = "quest \"" + quest.name + "\"";
    for (const StepObj& step : quest.steps) {
        const std::string stepName = questName + ", step " + std::to_string(step.id);
        const std::vector<std::string> paragraphs = readParagraphs(step.text);
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            for (const Fault& fault : faults(paragraphs[p])) {
                // The line is where the step is, not the paragraph, so the message adds the
                // paragraph number, counted from 1, and an excerpt around the fault.
                out.push_back(Diagnostic{step.sourceLine,
                                         stepName + ", paragraph " + std::to_string(p + 1) + ": " +
                                             fault.message + ", in " +
                                             context(paragraphs[p], fault.byte),
                                         false});
            }
        }
        for (const AnswerObj& answer : step.answers) {
            // Both the quest name and the unparsed answer text must match. The exemption covers
            // the dots alone; other faults in that answer are still reported.
            const bool nickAnswer = quest.name == START_QUEST_NAME && answer.text == NICK_ANSWER;
            for (const std::string& paragraph : readParagraphs(answer.text)) {
                for (const Fault& fault : faults(paragraph)) {
                    if (nickAnswer && fault.rule == Rule::THREE_DOTS) {
                        continue;
                    }
                    // The whole answer is quoted, so neither a paragraph number nor an excerpt is
                    // added.
                    out.push_back(Diagnostic{answer.sourceLine,
                                             stepName + ", answer " + std::to_string(answer.id) +
                                                 " " + quoted(answer.text) + ": " + fault.message,
                                             false});
                }
            }
        }
    }
}

}  // namespace inkvale
