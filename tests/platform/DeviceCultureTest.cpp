/*
 * Pins down how DeviceCulture finds cultures by name, keeps a current one for each Process, writes
 * numbers with two decimals and reads them back. Formatting and parsing are driven by tables: a
 * row holds one input and the results expected from ru-RU and from the invariant culture, and one
 * parameterised body checks both. The tables write the no-break space as an easily typed
 * character, so those bodies swap in the real one before they compare. The last test joins the two
 * halves by parsing what was just formatted.
 */
#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/DeviceCulture.h"
#include "platform/Process.h"

namespace inkvale::test {
namespace {

// A string and not a char, since the character takes two bytes in UTF-8.
constexpr const char* NBSP = "\u00A0";

TEST(DeviceCultureTest, TheDeviceIsRussianUntilSetOtherwiseInEachProcess) {
    {
        // The inner block ends this Process before the next one starts, so the culture set here
        // must not leak into the second.
        Process process;
        EXPECT_EQ(DeviceCulture::current().name(), "ru-RU");
        DeviceCulture::setCurrent(DeviceCulture::invariant());
        EXPECT_EQ(DeviceCulture::current().decimalSeparator(), ".");
    }
    Process fresh;
    EXPECT_EQ(DeviceCulture::current().name(), "ru-RU");
}

TEST(DeviceCultureTest, CulturesByName) {
    EXPECT_EQ(DeviceCulture::named("ru-RU")->groupSeparator(), NBSP);
    EXPECT_EQ(DeviceCulture::named("ru-RU")->decimalSeparator(), ",");
    EXPECT_EQ(DeviceCulture::named("en-US")->groupSeparator(), ",");
    EXPECT_EQ(DeviceCulture::named("en-US")->decimalSeparator(), ".");
    // The empty name is a valid one and gives the invariant culture, while an unknown name gives
    // an empty optional.
    EXPECT_EQ(DeviceCulture::named("")->name(), "invariant");
    EXPECT_FALSE(DeviceCulture::named("xx-YY").has_value());
}

struct FormatCase {
    double value;
    std::string ru;
    std::string invariant;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
    return out << c.value << " -> " << c.ru << " | " << c.invariant;
}

class FormatN2Test : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatN2Test, TwoDecimalsWithTheCulturesSeparators) {
    // The table writes the ru-RU group separator, a no-break space, as a plain space.
    std::string ru = GetParam().ru;
    // Searching from the start each time still ends: every pass removes one plain space, and the
    // no-break space put in holds none.
    for (std::size_t at = ru.find(' '); at != std::string::npos; at = ru.find(' ')) {
        ru.replace(at, 1, NBSP);
    }
    EXPECT_EQ(DeviceCulture::ruRU().formatN2(GetParam().value), ru);
    EXPECT_EQ(DeviceCulture::invariant().formatN2(GetParam().value), GetParam().invariant);
}

// Rounding comes before grouping and before the sign: 999.999 becomes 1000.00 and so gains a
// separator, and -0.001 becomes zero and loses its minus.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatN2Test,
    ::testing::Values(
        FormatCase{0.3, "0,30", "0.30"}, FormatCase{static_cast<double>(0.3F), "0,30", "0.30"},
        FormatCase{0, "0,00", "0.00"}, FormatCase{1, "1,00", "1.00"},
        FormatCase{45, "45,00", "45.00"}, FormatCase{999.999, "1 000,00", "1,000.00"},
        FormatCase{1234.5, "1 234,50", "1,234.50"},
        FormatCase{1234567.891, "1 234 567,89", "1,234,567.89"},
        FormatCase{-1234.5, "-1 234,50", "-1,234.50"},
        // Exact halves round away from zero; 2.675 is a little below its half as a double.
        FormatCase{0.125, "0,13", "0.13"}, FormatCase{-0.125, "-0,13", "-0.13"},
        FormatCase{2.675, "2,67", "2.67"}, FormatCase{0.995, "0,99", "0.99"},
        FormatCase{9.995, "9,99", "9.99"}, FormatCase{9.996, "10,00", "10.00"},
        FormatCase{-0.001, "0,00", "0.00"}));

TEST(FormatN2Test, RussianGroupsUseTheNoBreakSpace) {
    EXPECT_EQ(DeviceCulture::ruRU().formatN2(1234.5), std::string("1") + NBSP + "234,50");
}

TEST(FormatN2Test, NonFiniteValues) {
    EXPECT_EQ(DeviceCulture::ruRU().formatN2(std::numeric_limits<double>::infinity()), "∞");
    EXPECT_EQ(DeviceCulture::ruRU().formatN2(-std::numeric_limits<double>::infinity()), "-∞");
    EXPECT_EQ(DeviceCulture::ruRU().formatN2(std::nan("")), "NaN");
}

struct ParseCase {
    std::string text;
    // An empty optional means that the culture must refuse the text.
    std::optional<double> ru;
    std::optional<double> invariant;
};

// The quotes make leading and trailing blanks visible in a failure message.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << '"' << c.text << '"';
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheCulturesOwnForm) {
    // The table writes the no-break space as "_".
    std::string text = GetParam().text;
    for (std::size_t at = text.find('_'); at != std::string::npos; at = text.find('_')) {
        text.replace(at, 1, NBSP);
    }
    EXPECT_EQ(DeviceCulture::ruRU().parseNumber(text), GetParam().ru) << text;
    EXPECT_EQ(DeviceCulture::invariant().parseNumber(text), GetParam().invariant) << text;
}

// The same text can be valid in both cultures with different values: "1,234" is 1.234 where the
// comma is the decimal separator and 1234 where it separates groups. The ru-RU side takes a plain
// space as a group separator as well as the no-break one. A number too large for a double, such as
// 1e999, is refused and not read as infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    ::testing::Values(
        ParseCase{"0,30", 0.3, std::nullopt}, ParseCase{"0.30", std::nullopt, 0.3},
        ParseCase{"1_234,50", 1234.5, std::nullopt}, ParseCase{"1 234,50", 1234.5, std::nullopt},
        ParseCase{"1,234.50", std::nullopt, 1234.5}, ParseCase{"1,234", 1.234, 1234},
        ParseCase{"12_345_678", 12345678, std::nullopt}, ParseCase{"45", 45, 45},
        ParseCase{"  -0,5 ", -0.5, std::nullopt}, ParseCase{"+7", 7, 7},
        ParseCase{",5", 0.5, std::nullopt}, ParseCase{"5,", 5, std::nullopt},
        ParseCase{"1e3", 1000, 1000}, ParseCase{"2,5E-1", 0.25, std::nullopt},
        // Groups must be whole: the other culture's decimal is not read as a group.
        ParseCase{"1,23", 1.23, std::nullopt}, ParseCase{"1_23", std::nullopt, std::nullopt},
        ParseCase{"1234_567", std::nullopt, std::nullopt},
        ParseCase{"_123", std::nullopt, std::nullopt}, ParseCase{"", std::nullopt, std::nullopt},
        ParseCase{"-", std::nullopt, std::nullopt}, ParseCase{",", std::nullopt, std::nullopt},
        ParseCase{"1e", std::nullopt, std::nullopt}, ParseCase{"0,3x", std::nullopt, std::nullopt},
        ParseCase{"abc", std::nullopt, std::nullopt},
        ParseCase{"1e999", std::nullopt, std::nullopt},
        ParseCase{"--1", std::nullopt, std::nullopt}));

TEST(ParseNumberTest, WhatACultureWritesItReadsBack) {
    for (const DeviceCulture& culture : {DeviceCulture::ruRU(), DeviceCulture::invariant()}) {
        // None of these values has more than two decimals, so formatN2 drops nothing and the
        // comparison can be exact; 0.125 would come back as 0.13.
        for (const double value : {0.3, 0.0, 1.0, 45.25, 1234.5, -98765.43}) {
            EXPECT_EQ(culture.parseNumber(culture.formatN2(value)), value)
                << culture.name() << " " << value;
        }
    }
}

}  // namespace
}  // namespace inkvale::test
