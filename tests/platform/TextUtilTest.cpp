/*
 * Checks helpers that take UTF-8 text in std::string but have to work in characters instead of
 * bytes. Each test runs a table through one function, using Cyrillic words for two-byte letters
 * and, where characters are counted or cut, the broken sequences defined below. The padding test
 * also measures its results with characterCount, so a mistake there shows up in both tests.
 */
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TextUtil.h"

namespace inkvale::test {
namespace {

// Bytes written out so the malformed cases are visible in the table.
const std::string LONE_LEAD = "\xD0";                  // first half of a Cyrillic letter
const std::string STRAY_CONTINUATION = "\x80";         // continuation byte without a lead
const std::string EURO = "\xE2\x82\xAC";               // three bytes
const std::string GRINNING_FACE = "\xF0\x9F\x98\x80";  // four bytes

TEST(TextUtilTest, CharacterCountCountsCodePointsAndMalformedBytesAsOneEach) {
    struct Case {
        std::string text;
        std::size_t expected;
    };
    // A count of bytes would give 16 for "Ёж и ёлка", which has seven two-byte letters and two
    // spaces, so 9 characters. A byte that fits no valid sequence counts as one and does not
    // swallow what follows: the lone lead and the "A" behind it make 2.
    const std::vector<Case> cases{
        {"", 0},
        {"abc", 3},
        {"Привет", 6},
        {"Ёж и ёлка", 9},
        {EURO + GRINNING_FACE, 2},
        {LONE_LEAD, 1},
        {LONE_LEAD + "A", 2},  // the lead is not followed by a continuation byte
        {STRAY_CONTINUATION + STRAY_CONTINUATION, 2},
        {"я" + STRAY_CONTINUATION + "я", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtil::characterCount(c.text), c.expected);
    }
}

TEST(TextUtilTest, FirstCharactersNeverCutsALetterInHalf) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string expected;
    };
    // A count past the end gives the whole text, as 40 does for a word of six letters. Two
    // characters of "a", euro sign and "b" take four bytes, one for the letter and three for the
    // sign. A malformed byte uses up one of the count and is passed on as it stands.
    const std::vector<Case> cases{
        {"Привет", 3, "При"},
        {"Привет", 0, ""},
        {"Привет", 6, "Привет"},
        {"Привет", 40, "Привет"},
        {"Ёлка", 1, "Ё"},
        {"a" + EURO + "b", 2, "a" + EURO},
        {"a" + STRAY_CONTINUATION + "b", 2, "a" + STRAY_CONTINUATION},
        {LONE_LEAD + "A", 1, LONE_LEAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.count));
        EXPECT_EQ(TextUtil::firstCharacters(c.text, c.count), c.expected);
    }
}

TEST(TextUtilTest, PadRightAndCutGivesExactlyTheWidthInCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // At a width of 10, "Лес" has three letters and gets seven spaces, "Полководец" fills the
    // width exactly, and "Путешественник" with its 14 letters loses the last four.
    const std::vector<Case> cases{
        {"", "          "},
        {"Лес", "Лес       "},
        {"Полководец", "Полководец"},
        {"Путешественник", "Путешестве"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string padded = TextUtil::padRightAndCut(c.text, 10);
        EXPECT_EQ(padded, c.expected);
        // The byte length could not serve here, as it runs from 10 for the blank row to 20 for the
        // full Cyrillic ones.
        EXPECT_EQ(TextUtil::characterCount(padded), 10U);
    }
}

TEST(TextUtilTest, ParseInt32AcceptsOnlyASignedDecimalInRange) {
    struct Case {
        std::string text;
        // Empty for text that has to be refused, which keeps a refusal apart from a parsed 0.
        std::optional<std::int32_t> expected;
    };
    // Blanks are accepted around the number but not within it, so " -7 " parses while "- 7" and "1
    // 2" do not. At most one sign may come before the digits. A value one past either end of the
    // range is refused, not wrapped or clamped. The lowest value is written as a subtraction
    // because the literal 2147483648 does not fit an int, and the minus sign would apply only
    // after that.
    const std::vector<Case> cases{
        {"12", 12},
        {" -7 ", -7},
        {"\t42\n", 42},
        {"+3", 3},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"+-1", std::nullopt},
        {"-+1", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"- 7", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(TextUtil::parseInt32(c.text), c.expected);
    }
}

TEST(TextUtilTest, ReplaceAllReplacesEveryOccurrenceWithoutRescanningTheReplacement) {
    struct Case {
        std::string text;
        std::string from;
        std::string to;
        std::string expected;
    };
    // The search resumes behind each match: "aaa" with "aa" turned into "b" uses up the first two
    // letters and leaves the third, giving "ba". Turning "a" into "aa" would never end if the
    // replacement were searched again. An empty search text leaves the text as it is, whereas
    // std::string::find would match it at each position.
    const std::vector<Case> cases{
        {"a-b-c", "-", "+", "a+b+c"}, {"aaa", "aa", "b", "ba"},   {"a", "a", "aa", "aa"},
        {"Ёж", "ж", "жик", "Ёжик"},   {"#0xFF", "0x", "", "#FF"}, {"abab", "ab", "", ""},
        {"none", "x", "y", "none"},   {"", "x", "y", ""},         {"abc", "", "y", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.from + " / " + c.to);
        EXPECT_EQ(TextUtil::replaceAll(c.text, c.from, c.to), c.expected);
    }
}

TEST(TextUtilTest, SplitKeepsEmptyPieces) {
    struct Case {
        std::string text;
        std::vector<std::string_view> expected;
    };
    // There is one piece more than there are commas: the four in ",a,,b," give five pieces, and
    // the empty text gives a single empty one.
    const std::vector<Case> cases{
        {"", {""}},
        {"Меч:1,Монеты:3", {"Меч:1", "Монеты:3"}},
        {",a,,b,", {"", "a", "", "b", ""}},
        {"без запятых", {"без запятых"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // The pieces are views, so the text must outlive them; c.text stays alive as long as the
        // table.
        EXPECT_EQ(TextUtil::split(c.text, ','), c.expected);
    }
}

TEST(TextUtilTest, EqualsIgnoreCaseFoldsLatinAndCyrillicLetters) {
    struct Case {
        std::string a;
        std::string b;
        bool expected;
    };
    // Capital and small letters lie 32 code points apart in ASCII and in the main Cyrillic block,
    // but "Ё" and "ё" lie 80 apart and need a rule of their own. The pairs "@" and "`", "[" and
    // "{", and "×" and "÷" are also 32 apart, so a fold that added 32 without checking for a
    // letter would take them as equal.
    const std::vector<Case> cases{
        {"", "", true},
        {"Quest", "qUEST", true},
        {"ЁЖИК", "ёжик", true},
        {"Ёлка", "ёлка", true},
        {"АЯ", "ая", true},  // both ends of the main Cyrillic block
        {"Ключ от двери", "КЛЮЧ ОТ ДВЕРИ", true},
        {"Щит Ъ", "щит ъ", true},
        {"Ѐ", "ѐ", true},
        {"É", "é", true},
        {"ё", "е", false},  // a different letter, not a case of it
        {"ключ", "клюв", false},
        {"abc", "abcd", false},
        {"ёж", "ёжик", false},
        {"ёжик", "ёж", false},
        {"@", "`", false},  // neighbours of the ASCII letters are not letters
        {"[", "{", false},
        {"×", "÷", false},  // the Latin-1 signs between the letters have no case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(TextUtil::equalsIgnoreCase(c.a, c.b), c.expected);
        // The swapped call catches a comparison that folds only one side or stops at the end of
        // the first text.
        EXPECT_EQ(TextUtil::equalsIgnoreCase(c.b, c.a), c.expected);
    }
}

TEST(TextUtilTest, EqualsIgnoreAsciiCaseFoldsOnlyAsciiLetters) {
    struct Case {
        std::string a;
        std::string b;
        bool expected;
    };
    // Letters outside ASCII have to match byte for byte, so "Ёж" and "ёж" differ here although the
    // capital is the only difference.
    const std::vector<Case> cases{
        {"Quest_Name", "qUEST_nAME", true},
        {"ab", "abc", false},
        {"Ёж", "ёж", false},
        {"ёж", "ёж", true},
        {"@", "`", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(TextUtil::equalsIgnoreAsciiCase(c.a, c.b), c.expected);
    }
}

}  // namespace
}  // namespace inkvale::test
