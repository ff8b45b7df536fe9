#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkvale {

// Small text helpers shared by every subsystem. Texts are UTF-8; a "character" here is a
// Unicode code point, which is what a player counts in a Russian sentence.
class TextUtil {
public:
    // Number of code points; a stray continuation byte counts as one character.
    static std::size_t characterCount(std::string_view text);

    // The first `count` characters (all of the text when it is shorter).
    static std::string_view firstCharacters(std::string_view text, std::size_t count);

    // The text padded on the right with spaces to `width` characters, then cut to its
    // first `width` characters.
    static std::string padRightAndCut(std::string_view text, std::size_t width);

    // The value of a hexadecimal digit (either letter case), or -1 for any other character.
    static int hexDigitValue(char c);

    // The text without the spaces, tabs, carriage returns and line feeds around it.
    static std::string_view trim(std::string_view text);

    // A decimal 32-bit signed integer: an optional sign and digits, with white space
    // allowed around them. Absent for anything else, including values out of range.
    static std::optional<std::int32_t> parseInt32(std::string_view text);

    // Every occurrence of `from` replaced by `to`; an empty `from` changes nothing.
    static std::string replaceAll(std::string_view text, std::string_view from,
                                  std::string_view to);

    // The pieces between separators, empty ones included ("a,,b" gives "a", "", "b"). The
    // pieces view `text`.
    static std::vector<std::string_view> split(std::string_view text, char separator);

    // Letter case folded for ASCII letters only.
    static bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);

    // Equality without regard to letter case for ASCII, Latin-1 and Cyrillic letters: the
    // letters item names are written in.
    static bool equalsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace inkvale
