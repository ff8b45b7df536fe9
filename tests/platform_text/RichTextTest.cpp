/*
 * Feeds marked-up strings to RichText::parse and compares the whole list of runs it returns, then
 * checks the hex colour parser by itself. The table rows pass one at a time through a single
 * parameterised test, so text split into one run too many fails just as wrong styling does.
 * Together the rows fix one rule: a tag either takes effect and vanishes from the text, or stays
 * in it letter for letter. Rows share no changing state, so their order does not matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/RichText.h"

namespace inkvale::test {
namespace {

const Color RED{1.0F, 0.0F, 0.0F, 1.0F};
// The alpha byte 80 in "#0000ff80" is 128 of 255, about 0.502. Writing it as a division keeps it
// on the parser's scale, which a rounded 0.5 would miss.
const Color HALF_BLUE{0.0F, 0.0F, 1.0F, 128.0F / 255.0F};

struct ParseCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string input;
    // In text order, with no empty runs. The link name is left out where no link is open.
    std::vector<TextRun> expected;
};

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, GivesRuns) {
    EXPECT_EQ(RichText::parse(GetParam().input), GetParam().expected);
}

// Nesting is what the longer rows trace. In "<b>a<b>b</b>c</b>d" the first close leaves one bold
// open, so c is still bold, and a, b and c join into one run because their style is equal. Closing
// an inner colour brings back the outer one. Two neighbouring links with different names stay
// apart even though their text and style match.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::Values(
        ParseCase{"Plain", "просто текст", {{"просто текст", std::nullopt, false}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"Colour",
                  "a<color=#FF0000>b</color>c",
                  {{"a", std::nullopt, false}, {"b", RED, false}, {"c", std::nullopt, false}}},
        ParseCase{
            "ColourWithAlphaLowerCase", "<color=#0000ff80>x</color>", {{"x", HALF_BLUE, false}}},
        ParseCase{
            "BoldInsideColour",
            "<color=#ff0000>a<b>б</b>в</color>г",
            {{"a", RED, false}, {"б", RED, true}, {"в", RED, false}, {"г", std::nullopt, false}}},
        ParseCase{"NestedColoursRestoreOuter",
                  "<color=#FF0000>a<color=#0000FF80>b</color>c</color>",
                  {{"a", RED, false}, {"b", HALF_BLUE, false}, {"c", RED, false}}},
        ParseCase{"NestedBoldNeedsBothClosed",
                  "<b>a<b>b</b>c</b>d",
                  {{"abc", std::nullopt, true}, {"d", std::nullopt, false}}},
        ParseCase{"UnknownTagIsLiteral", "<i>курсив</i>", {{"<i>курсив</i>", std::nullopt, false}}},
        ParseCase{"MalformedColoursAreLiteral",
                  "<color=#FF00>a<color=red>b<color=#GG0000>c",
                  {{"<color=#FF00>a<color=red>b<color=#GG0000>c", std::nullopt, false}}},
        ParseCase{
            "CloseWithoutOpenIsLiteral", "a</b></color>", {{"a</b></color>", std::nullopt, false}}},
        ParseCase{"TagsAreCaseSensitive", "<B>x</B>", {{"<B>x</B>", std::nullopt, false}}},
        ParseCase{
            "UnclosedRunsToEnd",
            "до <b>после <color=#FF0000>конец",
            {{"до ", std::nullopt, false}, {"после ", std::nullopt, true}, {"конец", RED, true}}},
        ParseCase{"StrayAngleBrackets",
                  "1 < 2 <b>и</b> 3 > 2 <",
                  {{"1 < 2 ", std::nullopt, false},
                   {"и", std::nullopt, true},
                   {" 3 > 2 <", std::nullopt, false}}},
        ParseCase{"LessThanBeforeTag",
                  "<<b>ж</b>",
                  {{"<", std::nullopt, false}, {"ж", std::nullopt, true}}},
        ParseCase{
            "EmptyRunsDropped", "<b></b><color=#FF0000></color>ё", {{"ё", std::nullopt, false}}},
        ParseCase{"LinkNamesItsRunsInsideOtherTags",
                  "a<link=\"id_1\"><color=#FF0000><b>b</b>c</color></link>d",
                  {{"a", std::nullopt, false},
                   {"b", RED, true, "id_1"},
                   {"c", RED, false, "id_1"},
                   {"d", std::nullopt, false}}},
        ParseCase{"NextLinkIsItsOwnRun",
                  "<link=\"id_1\">x</link><link=\"id_2\">x</link>",
                  {{"x", std::nullopt, false, "id_1"}, {"x", std::nullopt, false, "id_2"}}},
        ParseCase{"MalformedLinksAreLiteral",
                  "<link=id_1>a<link=\"\">b<link=\"a\"b\">c",
                  {{"<link=id_1>a<link=\"\">b<link=\"a\"b\">c", std::nullopt, false}}},
        ParseCase{"LinkCloseWithoutOpenIsLiteral", "a</link>", {{"a</link>", std::nullopt, false}}},
        ParseCase{"UnclosedLinkRunsToEnd",
                  "<link=\"id_3\">до конца",
                  {{"до конца", std::nullopt, false, "id_3"}}},
        ParseCase{
            "AnswerLine",
            "\n\n<color=#3b5998>-> Идти к маяку</color>\n\n",
            {{"\n\n", std::nullopt, false},
             {"-> Идти к маяку", Color{0x3b / 255.0F, 0x59 / 255.0F, 0x98 / 255.0F, 1.0F}, false},
             {"\n\n", std::nullopt, false}}}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(RichTextColorTest, ParsesOnlyHashWithSixOrEightHexDigits) {
    EXPECT_EQ(RichText::parseHexColor("#8B4F2F"),
              (Color{0x8B / 255.0F, 0x4F / 255.0F, 0x2F / 255.0F, 1.0F}));
    // Fully transparent black is a valid colour, distinct from the empty result that means
    // failure.
    EXPECT_EQ(RichText::parseHexColor("#00000000"), (Color{0.0F, 0.0F, 0.0F, 0.0F}));
    EXPECT_FALSE(RichText::parseHexColor("8B4F2F"));
    EXPECT_FALSE(RichText::parseHexColor("#8B4F2"));
    // Seven digits are refused, not cut to six.
    EXPECT_FALSE(RichText::parseHexColor("#8B4F2F0"));
    // The length is right here, so the Z alone must cause the refusal.
    EXPECT_FALSE(RichText::parseHexColor("#8B4F2Z"));
    EXPECT_FALSE(RichText::parseHexColor(""));
}

}  // namespace
}  // namespace inkvale::test
