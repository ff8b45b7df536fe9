#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/text/FakeFontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

namespace inkvale::test {
namespace {

// At size 10 the fake face advances 5 px a character (6 px bold) and lines are 12 px apart,
// so every expected figure below is worked out by hand from those two numbers.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutRequest request(const std::string& richText, float width, float height = 1000.0F) {
        TextLayoutRequest r;
        r.runs = RichText::parse(richText);
        r.width = width;
        r.height = height;
        r.fontSize = 10;
        return r;
    }

    static std::vector<std::string> lineTexts(const TextLayoutResult& result) {
        std::vector<std::string> texts;
        for (const LaidOutLine& line : result.lines) {
            std::string text;
            for (const LaidOutRun& run : line.runs) {
                text += run.text;
            }
            texts.push_back(text);
        }
        return texts;
    }

    FakeFontMetrics metrics_;
    TextLayout layout_{metrics_};
};

using Lines = std::vector<std::string>;

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsSpacesAtTheBreak) {
    // "aaa bbb" is 35 px; adding " ccc" would make 55 > 40. "ccc dddd" is exactly 40.
    const TextLayoutResult& result = layout_.layout(request("aaa bbb   ccc dddd", 40.0F));
    EXPECT_EQ(lineTexts(result), (Lines{"aaa bbb", "ccc dddd"}));
    ASSERT_EQ(result.lines.size(), 2U);
    EXPECT_FLOAT_EQ(result.lines[0].width, 35.0F);
    EXPECT_FLOAT_EQ(result.lines[1].width, 40.0F);
    EXPECT_FLOAT_EQ(result.lines[1].runs[0].x, 0.0F);
    EXPECT_FLOAT_EQ(result.lines[0].y, 0.0F);
    EXPECT_FLOAT_EQ(result.lines[1].y, 12.0F);
    EXPECT_FLOAT_EQ(result.lines[1].baseline, 21.0F);
    EXPECT_TRUE(result.fits);
}

// 5 px a character: "wwww wwww wwww wwww" is 95 px of a 100 px line, so a dash after it
// (5 px of space, 5 of dash) would open the next line on its own.
TEST_F(TextLayoutTest, ADashNeverOpensALineButGoesWithTheWordBefore) {
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"em dash", "wwww wwww wwww wwww — ещё", {"wwww wwww wwww", "wwww — ещё"}},
        {"en dash", "wwww wwww wwww wwww – ещё", {"wwww wwww wwww", "wwww – ещё"}},
        {"a dash that ends the text goes with its word",
         "wwww wwww wwww wwww —",
         {"wwww wwww wwww", "wwww —"}},
        {"the word after a dash may start a line",
         "wwww wwww wwww — ещёещё",
         {"wwww wwww wwww —", "ещёещё"}},
        {"dialogue opens its paragraph with a dash", "aa\n— Кто там?", {"aa", "— Кто там?"}},
        {"two dashes on one line", "aa — bb — cc", {"aa — bb — cc"}},
        {"a hyphen is a letter of its word",
         "wwww wwww wwww wwww -ещё",
         {"wwww wwww wwww wwww", "-ещё"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lineTexts(layout_.layout(request(c.text, 100.0F))), c.lines);
    }
}

TEST_F(TextLayoutTest, LongWordBreaksBetweenCharactersOnItsOwnLine) {
    const TextLayoutResult& result = layout_.layout(request("xy abcdefghijkl", 25.0F));
    EXPECT_EQ(lineTexts(result), (Lines{"xy", "abcde", "fghij", "kl"}));
}

TEST_F(TextLayoutTest, BrokenWordsAreListedWhereTheyStart) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        // Run and byte of each broken word's start.
        std::vector<std::pair<std::size_t, std::size_t>> broken;
    };
    const std::vector<Case> cases = {
        {"two long words", "xy abcdefghijkl mn opqrstuvwxyz", 25, {{0, 3}, {0, 19}}},
        {"a word moved whole to the next line is not broken", "aaa bbbbb", 25, {}},
        // The indent leaves 5 px of the first line: the word fits a line, not that one.
        {"a word wider than what an indent leaves", "\tabcde", 25, {{0, 1}}},
        // Not one letter fits beside a 20 px indent, so the word starts the next line whole.
        {"a word after an indent wider than the line", "\tab", 15, {}},
        // The bold half fills the first line; the word goes on at its style change.
        {"a word parted at its style change", "cc <b>aaaaa</b>bbbbb", 30, {{1, 0}}},
        {"a word in its second run", "a <color=#FF0000>bcdefghijklmn</color>", 25, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::size_t, std::size_t>> broken;
        for (const BrokenWord& word : layout_.layout(request(c.text, c.width)).brokenWords) {
            broken.emplace_back(word.run, word.byte);
        }
        EXPECT_EQ(broken, c.broken);
    }
}

TEST_F(TextLayoutTest, CyrillicIsMeasuredAndBrokenByCodePoint) {
    EXPECT_FLOAT_EQ(layout_.layout(request("привет мир", 100.0F)).lines.at(0).width, 50.0F);
    EXPECT_EQ(lineTexts(layout_.layout(request("абвгдеж", 15.0F))), (Lines{"абв", "где", "ж"}));
}

TEST_F(TextLayoutTest, LineFeedsSpacesAndEmptyLines) {
    const TextLayoutResult& result = layout_.layout(request("  ab   \r\n\nв", 100.0F));
    EXPECT_EQ(lineTexts(result), (Lines{"  ab", "", "в"}));
    EXPECT_FLOAT_EQ(result.lines[0].width, 20.0F);  // leading spaces kept, trailing not
    EXPECT_FLOAT_EQ(result.lines[1].width, 0.0F);
    EXPECT_FLOAT_EQ(result.lines[2].y, 24.0F);
}

TEST_F(TextLayoutTest, TabAtParagraphStartIndentsOnlyTheFirstLine) {
    // Indent: four spaces of 5 px. "aaaa" ends at 40; " bbbb" would reach 65 > 50.
    const TextLayoutResult& result = layout_.layout(request("\taaaa bbbb\n\tcc", 50.0F));
    EXPECT_EQ(lineTexts(result), (Lines{"aaaa", "bbbb", "cc"}));
    EXPECT_FLOAT_EQ(result.lines[0].runs[0].x, 20.0F);
    EXPECT_FLOAT_EQ(result.lines[0].width, 40.0F);
    EXPECT_FLOAT_EQ(result.lines[1].runs[0].x, 0.0F);
    EXPECT_FLOAT_EQ(result.lines[2].runs[0].x, 20.0F);
}

TEST_F(TextLayoutTest, TabInsideALineIsAGapThatStartsANewRun) {
    const TextLayoutResult& result = layout_.layout(request("a\tb", 100.0F));
    ASSERT_EQ(result.lines.size(), 1U);
    ASSERT_EQ(result.lines[0].runs.size(), 2U);
    EXPECT_FLOAT_EQ(result.lines[0].runs[1].x, 25.0F);
    EXPECT_FLOAT_EQ(result.lines[0].width, 30.0F);
}

TEST_F(TextLayoutTest, RunsKeepStyleAndBoldIsMeasuredBold) {
    const TextLayoutResult& result =
        layout_.layout(request("<b>ab</b>cd <color=#FF0000>ef gh</color>", 45.0F));
    EXPECT_EQ(lineTexts(result), (Lines{"abcd ef", "gh"}));
    const std::vector<LaidOutRun>& runs = result.lines.at(0).runs;
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FLOAT_EQ(runs[0].width, 12.0F);
    EXPECT_EQ(runs[1].text, "cd ");
    EXPECT_FLOAT_EQ(runs[1].x, 12.0F);
    EXPECT_FLOAT_EQ(runs[2].x, 27.0F);
    EXPECT_EQ(runs[2].color, (Color{1.0F, 0.0F, 0.0F, 1.0F}));
    EXPECT_EQ(result.lines[1].runs.at(0).color, (Color{1.0F, 0.0F, 0.0F, 1.0F}));
}

TEST_F(TextLayoutTest, StyleChangeInsideAWordIsNoBreak) {
    // "сло" 15 + "во" bold 12 = 27; after "aa " (15) it would end at 42 > 30.
    const TextLayoutResult& result = layout_.layout(request("aa сло<b>во</b>", 30.0F));
    EXPECT_EQ(lineTexts(result), (Lines{"aa", "слово"}));
    EXPECT_FLOAT_EQ(result.lines[1].width, 27.0F);
}

struct AlignCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float x;
    float y;
};

class TextAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, OffsetsTheLineInTheRect) {
    // "ab" is 10 px wide and 12 px tall in a 100 x 100 rect.
    TextLayoutRequest r = request("ab", 100.0F, 100.0F);
    r.horizontal = GetParam().horizontal;
    r.vertical = GetParam().vertical;
    const LaidOutLine& line = layout_.layout(r).lines.at(0);
    EXPECT_FLOAT_EQ(line.x, GetParam().x);
    EXPECT_FLOAT_EQ(line.runs.at(0).x, GetParam().x);
    EXPECT_FLOAT_EQ(line.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignmentTest,
                         ::testing::Values(AlignCase{HorizontalAlignment::Left,
                                                     VerticalAlignment::Top, 0.0F, 0.0F},
                                           AlignCase{HorizontalAlignment::Center,
                                                     VerticalAlignment::Middle, 45.0F, 44.0F},
                                           AlignCase{HorizontalAlignment::Right,
                                                     VerticalAlignment::Bottom, 90.0F, 88.0F}));

TEST_F(TextLayoutTest, CentredIndentedLineCountsTheIndent) {
    TextLayoutRequest r = request("\tab", 100.0F);
    r.horizontal = HorizontalAlignment::Center;
    const LaidOutLine& line = layout_.layout(r).lines.at(0);
    EXPECT_FLOAT_EQ(line.x, 35.0F);  // (100 - (20 + 10)) / 2
    EXPECT_FLOAT_EQ(line.runs.at(0).x, 55.0F);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheLineHeight) {
    TextLayoutRequest r = request("a\nb", 100.0F);
    r.lineSpacing = 1.5F;
    const TextLayoutResult& result = layout_.layout(r);
    EXPECT_FLOAT_EQ(result.lineHeight, 18.0F);
    EXPECT_FLOAT_EQ(result.lines.at(1).y, 18.0F);
}

TEST_F(TextLayoutTest, BestFitChoosesTheLargestSizeThatFits) {
    // Size s: a character is s/2 wide, a line 1.2 s tall. "aaaa bbbb" is 4.5 s wide: one
    // line up to 11 (49.5 <= 50); at 12 two lines of 14.4 = 28.8 <= 30; at 13, 31.2 > 30.
    TextLayoutRequest r = request("aaaa bbbb", 50.0F, 30.0F);
    r.bestFit = true;
    r.minFontSize = 5;
    r.maxFontSize = 20;
    const TextLayoutResult& result = layout_.layout(r);
    EXPECT_EQ(result.fontSize, 12);
    EXPECT_EQ(lineTexts(result), (Lines{"aaaa", "bbbb"}));
    EXPECT_TRUE(result.fits);

    r.maxFontSize = 11;
    EXPECT_EQ(layout_.layout(r).fontSize, 11);
}

TEST_F(TextLayoutTest, BestFitFallsBackToTheMinimumWhenNothingFits) {
    TextLayoutRequest r = request("a\nb\nc\nd", 50.0F, 30.0F);
    r.bestFit = true;
    r.minFontSize = 8;  // four lines of 9.6 = 38.4 > 30
    r.maxFontSize = 20;
    const TextLayoutResult& result = layout_.layout(r);
    EXPECT_EQ(result.fontSize, 8);
    EXPECT_FALSE(result.fits);
}

TEST_F(TextLayoutTest, PageModeSplitsIntoPagesOfWholeLines) {
    // Eight four-character words, one per 20 px line; 40 px of height holds 3 lines of 12.
    TextLayoutRequest r = request("aaaa bbbb cccc dddd eeee ffff gggg hhhh", 20.0F, 40.0F);
    r.pageMode = true;
    const TextLayoutResult& result = layout_.layout(r);
    ASSERT_EQ(result.lines.size(), 8U);
    EXPECT_EQ(result.pageCount(), 3U);
    EXPECT_EQ(result.pages, (std::vector<TextPage>{{0, 3}, {3, 3}, {6, 2}}));
    EXPECT_FLOAT_EQ(result.lines[3].y, 0.0F);
    EXPECT_FLOAT_EQ(result.lines[5].y, 24.0F);
    EXPECT_FALSE(result.fits);

    r.vertical = VerticalAlignment::Bottom;
    const TextLayoutResult& bottom = layout_.layout(r);
    EXPECT_FLOAT_EQ(bottom.lines[6].y, 16.0F);  // last page: 40 - 2 x 12
    EXPECT_FLOAT_EQ(bottom.lines[0].y, 4.0F);
}

// Links are told apart by where their runs are drawn: on a shown page, within the run's own
// width and the line's height.
TEST_F(TextLayoutTest, ALinkIsFoundWhereItsRunIsDrawn) {
    // "ab " then the 2-character link at x 15..25 on the first line; "cc" on the second.
    TextLayoutRequest r =
        request("ab <link=\"id_1\">zz</link> cc <link=\"id_2\">yy</link>", 30.0F, 24.0F);
    r.pageMode = true;
    const TextLayoutResult& result = layout_.layout(r);
    ASSERT_EQ(lineTexts(result), (Lines{"ab zz", "cc yy"}));
    EXPECT_EQ(result.linkAt(0, 16.0F, 6.0F), "id_1");
    EXPECT_EQ(result.linkAt(0, 24.9F, 11.9F), "id_1");
    EXPECT_EQ(result.linkAt(0, 5.0F, 6.0F), std::nullopt) << "plain text";
    EXPECT_EQ(result.linkAt(0, 26.0F, 6.0F), std::nullopt) << "past the run";
    EXPECT_EQ(result.linkAt(0, 16.0F, 18.0F), "id_2");
    EXPECT_EQ(result.linkAt(0, 16.0F, 30.0F), std::nullopt) << "below the lines";
    EXPECT_EQ(result.linkAt(1, 16.0F, 6.0F), std::nullopt) << "no such page";
}

TEST_F(TextLayoutTest, PageHeightThatHoldsLinesExactly) {
    TextLayoutRequest r = request("a\nb\nc\nd\ne\nf", 20.0F, 36.0F);
    r.pageMode = true;
    EXPECT_EQ(layout_.layout(r).pageCount(), 2U);
    r.height = 35.9F;
    EXPECT_EQ(layout_.layout(r).pageCount(), 3U);
    r.height = 5.0F;  // shorter than a line: still one line a page
    EXPECT_EQ(layout_.layout(r).pageCount(), 6U);
}

TEST_F(TextLayoutTest, EmptyTextHasOneEmptyPage) {
    TextLayoutRequest r = request("", 20.0F, 36.0F);
    r.pageMode = true;
    const TextLayoutResult& result = layout_.layout(r);
    EXPECT_TRUE(result.lines.empty());
    EXPECT_EQ(result.pages, (std::vector<TextPage>{{0, 0}}));
}

TEST_F(TextLayoutTest, RecomputesWhenTheRectChangesAndReusesOtherwise) {
    TextLayoutRequest r = request("aaa bbb ccc dddd", 40.0F);
    EXPECT_EQ(layout_.layout(r).lines.size(), 2U);
    EXPECT_EQ(layout_.computations(), 1U);
    const std::size_t queries = metrics_.widthQueries();

    EXPECT_EQ(layout_.layout(r).lines.size(), 2U);
    EXPECT_EQ(layout_.computations(), 1U);
    EXPECT_EQ(metrics_.widthQueries(), queries);

    r.width = 100.0F;
    EXPECT_EQ(layout_.layout(r).lines.size(), 1U);
    EXPECT_EQ(layout_.computations(), 2U);

    r.fontSize = 20;  // 10 px a character: "aaa bbb ccc" is 110 > 100
    EXPECT_EQ(layout_.layout(r).lines.size(), 2U);
    EXPECT_EQ(layout_.computations(), 3U);

    layout_.invalidate();
    layout_.layout(r);
    EXPECT_EQ(layout_.computations(), 4U);
}

TEST_F(TextLayoutTest, SizeBelowOneFailsNamingTheSize) {
    TextLayoutRequest r = request("a", 40.0F);
    r.fontSize = 0;
    try {
        layout_.layout(r);
        FAIL() << "expected a GameError";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("got 0"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace inkvale::test
