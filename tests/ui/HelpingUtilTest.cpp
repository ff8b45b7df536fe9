/*
 * Pins the exact results of the text, colour and number helpers with tables of cases, then follows
 * the two calls that send the game to the background. Each table loop puts its input in a
 * SCOPED_TRACE, so a failure names the row that broke. The last test depends on call order,
 * because its counts add up in a recorder shared by its steps.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingAppLifecycle.h"
#include "ui/HelpingUtil.h"

namespace inkvale::test {
namespace {

TEST(HelpingUtilTest, GetCorrectPostfixChoosesTheRussianPluralEnding) {
    struct Case {
        int number;
        std::string expected;
    };
    // The groups follow the expected ending: first the numbers that take the first ending, then
    // the second, then the rest. Zero belongs to the rest.
    const std::vector<Case> cases{
        {1, "ю"},
        {21, "ю"},
        {101, "ю"},
        {111, "ю"},  // last digit 1, outside 11..19
        {2, "и"},
        {3, "и"},
        {4, "и"},
        {22, "и"},
        {104, "и"},
        {112, "и"},
        {0, "й"},
        {5, "й"},
        {11, "й"},
        {12, "й"},
        {14, "й"},
        {19, "й"},
        {20, "й"},
        {25, "й"},
        {100, "й"},
        // A negative number's remainder is negative, so it always takes the rest ending.
        {-1, "й"},
        {-2, "й"},
        {-11, "й"},
        {-21, "й"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The endings go in as one, two to four, and the rest: 21 takes the first, 22 the second
        // and 25 the third.
        EXPECT_EQ(HelpingUtil::getCorrectPostfix(c.number, "ю", "и", "й"), c.expected);
    }
}

TEST(HelpingUtilTest, SimpleColorRunsFromRedToGreen) {
    // Red 9A0200FF is (154, 2, 0, 255), green 0E9600FF is (14, 150, 0, 255); between them
    // every channel is red + (green - red) * t, rounded to the nearest byte.
    struct Case {
        float value;
        float min;
        float max;
        bool revert;
        std::string hex;
    };
    // Reverting swaps the two end colours, so value 1 of 10 and value 9 of 10 reverted give the
    // same 8C1100FF. In the 5..10 row a t measured from min would be 0.5 and give 544C00FF; 7.5 /
    // 10 gives 154-105=49 and 2+111=113, which is 317100FF.
    const std::vector<Case> cases{
        {10.0F, 0.0F, 10.0F, false, "0E9600FF"},
        {10.0F, 0.0F, 10.0F, true, "9A0200FF"},
        {0.0F, 0.0F, 10.0F, false, "9A0200FF"},
        {0.0F, 0.0F, 10.0F, true, "0E9600FF"},
        {3.0F, 3.0F, 3.0F, false, "9A0200FF"},  // min is tested before max
        {3.0F, 3.0F, 3.0F, true, "0E9600FF"},
        {5.0F, 0.0F, 10.0F, false, "544C00FF"},   // t 0.5: 154-70=84, 2+74=76
        {2.5F, 0.0F, 10.0F, false, "772700FF"},   // t 0.25: 154-35=119, 2+37=39
        {2.5F, 0.0F, 10.0F, true, "317100FF"},    // t 0.25 from green: 14+35=49, 150-37=113
        {1.0F, 0.0F, 10.0F, false, "8C1100FF"},   // t 0.1: 140, 16.8 rounds to 17
        {9.0F, 0.0F, 10.0F, true, "8C1100FF"},    // t 0.9 from green: 140, 16.8 rounds to 17
        {7.5F, 5.0F, 10.0F, false, "317100FF"},   // t is value / max = 0.75, whatever min
        {15.0F, 0.0F, 10.0F, false, "0E9600FF"},  // beyond max clamps to green
        {15.0F, 0.0F, 10.0F, true, "9A0200FF"},
        {-5.0F, 0.0F, 10.0F, false, "9A0200FF"},  // below zero clamps to red
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " of " << c.min << ".." << c.max
                                          << (c.revert ? " reverted" : ""));
        // The text comes back unchanged inside the tag, and the hex is upper case with alpha last.
        EXPECT_EQ(HelpingUtil::simpleColor("3 эссенции", c.value, c.min, c.max, c.revert),
                  "<color=#" + c.hex + ">3 эссенции</color>");
    }
}

TEST(HelpingUtilTest, HexToColorReadsSixOrEightDigits) {
    struct Case {
        std::string text;
        Color expected;
    };
    // A leading "#" or "0x" is optional and the digits may be in either case. Six digits mean full
    // alpha. In the seven-digit row the first six make the colour and the last is dropped, so
    // alpha stays 1 instead of being read from a lone 7.
    const std::vector<Case> cases{
        {"#FF8000", {1.0F, 128 / 255.0F, 0.0F, 1.0F}},
        {"0xFF800080", {1.0F, 128 / 255.0F, 0.0F, 128 / 255.0F}},
        {"FBF3E4", {251 / 255.0F, 243 / 255.0F, 228 / 255.0F, 1.0F}},
        {"#0e9600ff", {14 / 255.0F, 150 / 255.0F, 0.0F, 1.0F}},
        {"#00000000", {0.0F, 0.0F, 0.0F, 0.0F}},
        // Only exactly eight digits carry alpha.
        {"#1234567", {0x12 / 255.0F, 0x34 / 255.0F, 0x56 / 255.0F, 1.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Color color = HelpingUtil::hexToColor(c.text);
        // Channels are bytes divided by 255, so they are compared with a few units of float
        // rounding allowed.
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, c.expected.a);
    }
}

TEST(HelpingUtilTest, HexToColorFailsNamingTheText) {
    // The rows cover a bad digit in a colour channel, a space in the middle, bad digits in the
    // alpha pair alone, and too few digits, including a prefix with nothing after it.
    for (const std::string text : {"#GG0000", "FF80 0", "FF8000ZZ", "#FFF", "", "0x", "12345"}) {
        SCOPED_TRACE("'" + text + "'");
        // The quotes are part of the searched text, so the message has to quote the input exactly
        // and not merely contain its characters.
        EXPECT_THAT([&] { HelpingUtil::hexToColor(text); },
                    ::testing::ThrowsMessage<GameError>(::testing::HasSubstr("'" + text + "'")));
    }
}

TEST(HelpingUtilTest, AddTabulatingIndentsParagraphsAndTrimsTheEnd) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Each line ends up with one leading tab: a missing one is added and an existing one is not
    // doubled. A blank line between paragraphs becomes a line with just a tab, while spaces, tabs
    // and newlines at the very end are cut. Text made of whitespace alone therefore comes back
    // empty and gains no tab.
    const std::vector<Case> cases{
        {"", ""},
        {"Лес молчал.", "\tЛес молчал."},
        {"Лес молчал.\nВетер стих.", "\tЛес молчал.\n\tВетер стих."},
        {"\tЛес молчал.\n\tВетер стих.", "\tЛес молчал.\n\tВетер стих."},
        {"Лес молчал.\n\tВетер стих.", "\tЛес молчал.\n\tВетер стих."},
        {"Лес молчал.\n\nВетер стих.", "\tЛес молчал.\n\t\n\tВетер стих."},
        {"Лес молчал.\n\n  \t\n", "\tЛес молчал."},
        {"Лес молчал. \t", "\tЛес молчал."},
        {" \n\t ", ""},
        {"«Кто здесь?» — спросил он.", "\t«Кто здесь?» — спросил он."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HelpingUtil::addTabulatingAndRemoveEmptyFromEnd(c.text), c.expected);
    }
}

TEST(HelpingUtilTest, DoubleToFloatClampsToTheFiniteFloatRange) {
    constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
    struct Case {
        double number;
        float expected;
    };
    // 3.4028235e38F is the largest finite float, so both infinities are expected to land on the
    // same limits as 1e39 and -1e300. Values inside the range, such as 0.1, go to the nearest
    // float.
    const std::vector<Case> cases{
        {std::numeric_limits<double>::infinity(), 3.4028235e38F},
        {-std::numeric_limits<double>::infinity(), -3.4028235e38F},
        {1.5, 1.5F},
        {-0.25, -0.25F},
        {0.1, 0.1F},
        {static_cast<double>(FLOAT_MAX), FLOAT_MAX},
        {1e39, FLOAT_MAX},
        {-1e300, -FLOAT_MAX},
        {std::numeric_limits<double>::max(), FLOAT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(HelpingUtil::doubleToFloat(c.number), c.expected);
    }
    // NaN passes through unclamped. It is checked outside the table because NaN is unequal to
    // itself, so EXPECT_EQ could not pass for it.
    EXPECT_TRUE(std::isnan(HelpingUtil::doubleToFloat(std::numeric_limits<double>::quiet_NaN())));
}

TEST(HelpingUtilTest, CollapsingMovesTheTaskToTheBackThroughTheBoundLifecycle) {
    Process process;
    HelpingUtil::collapseApplication();
    HelpingUtil::quitApplicationWithNoCrash();
    // Collapsing and quitting both end in moveTaskToBack, one call each, and with nothing bound
    // they reach the default recorder.
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 2);

    // Declared outside the inner block so that its count can still be read after the binding has
    // ended.
    RecordingAppLifecycle bound;
    {
        const Binding<AppLifecycle> binding(bound);
        HelpingUtil::quitApplicationWithNoCrash();
        EXPECT_EQ(bound.moveTaskToBackCalls, 1);
        // The count stays at 2, which shows that a bound lifecycle takes the call instead of
        // sharing it with the default recorder.
        EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 2);
    }

    // The binding's end puts the recorder back.
    HelpingUtil::collapseApplication();
    EXPECT_EQ(bound.moveTaskToBackCalls, 1);
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 3);
}

}  // namespace
}  // namespace inkvale::test
