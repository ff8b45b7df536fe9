/*
 * Works on raw UTF-8 bytes and keeps no state. Counting, cutting and the wide case comparison step
 * through a text with decodeAt(), which moves at least one byte per call, so their loops end even
 * on malformed input. Trimming, splitting, replacing and number parsing compare bytes directly.
 * Functions that return views point into the caller's text, which must outlive them.
 */
#include "TextUtil.h"

#include <charconv>

namespace inkvale {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Decodes one code point at `pos`, advancing it; malformed bytes decode as themselves.
char32_t decodeAt(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    char32_t value = lead;
    // The lead byte gives the length and the top bits of the value. For 0xD0 0x96 the length is 2
    // and the value starts as 0x10; the second byte adds 0x16, giving 0x416.
    if (lead >= 0xF0U) {
        length = 4;
        value = lead & 0x07U;
    } else if (lead >= 0xE0U) {
        length = 3;
        value = lead & 0x0FU;
    } else if (lead >= 0xC0U) {
        length = 2;
        value = lead & 0x1FU;
    }
    // A plain ASCII byte, a stray continuation byte and a sequence cut off by the end of the text
    // all take one byte. The size check also keeps the loop below inside the text.
    if (length == 1 || pos + length > text.size()) {
        ++pos;
        return lead;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        // Only the lead byte is used up here, so a valid character that follows a broken sequence
        // is still decoded.
        if (!isContinuation(next)) {
            ++pos;
            return lead;
        }
        value = (value << 6U) | (next & 0x3FU);
    }
    pos += length;
    return value;
}

char32_t foldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 32;
    }
    // 0xD7 is the multiplication sign; adding 32 would turn it into the division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {  // Latin-1 capitals
        return c + 32;
    }
    if (c >= 0x410 && c <= 0x42F) {  // А..Я
        return c + 32;
    }
    // This block lies 80 below its small letters, not 32: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) {  // Ѐ..Џ, Ё among them
        return c + 80;
    }
    return c;
}

}  // namespace

std::size_t TextUtil::characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        decodeAt(text, pos);
        ++count;
    }
    return count;
}

std::string_view TextUtil::firstCharacters(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) {
        decodeAt(text, pos);
    }
    return text.substr(0, pos);
}

std::string TextUtil::padRightAndCut(std::string_view text, std::size_t width) {
    std::string result(firstCharacters(text, width));
    // The padding is counted in characters, not bytes: "Жук" is 6 bytes but 3 characters, so a
    // width of 5 adds 2 spaces.
    const std::size_t have = characterCount(result);
    if (have < width) {
        result.append(width - have, ' ');
    }
    return result;
}

int TextUtil::hexDigitValue(char c) {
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

std::string_view TextUtil::trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    // Stopping at begin makes a text of white space alone come out empty.
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::optional<std::int32_t> TextUtil::parseInt32(std::string_view text) {
    std::string_view digits = trim(text);
    // std::from_chars takes a minus sign but no plus, so the plus is removed here. Without the
    // second check "+-5" would then be read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return std::nullopt;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // An error covers missing digits and overflow; the pointer check refuses text left over, as in
    // "12abc".
    if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    return value;
}

std::string TextUtil::replaceAll(std::string_view text, std::string_view from,
                                 std::string_view to) {
    // An empty pattern is found at every position without moving pos, so the loop below would
    // never end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t found = text.find(from, pos);
        if (found == std::string_view::npos) {
            result.append(text.substr(pos));
            return result;
        }
        result.append(text.substr(pos, found - pos));
        result.append(to);
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        pos = found + from.size();
    }
}

std::vector<std::string_view> TextUtil::split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            // The rest is added even when empty, so "a," gives "a" and "", and an empty text gives
            // one empty piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

bool TextUtil::equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x + 32);
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y + 32);
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool TextUtil::equalsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldCase(decodeAt(a, i)) != foldCase(decodeAt(b, j))) {
            return false;
        }
    }
    // Both texts must be used up, or "ab" would equal "abc".
    return i == a.size() && j == b.size();
}

}  // namespace inkvale
