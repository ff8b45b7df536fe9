// The options the story check (scripts/check-stories.sh) runs questlint with: --strict,
// --every-ending and --stats for the play-throughs, --typography and --counts.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestLintRun.h"
#include "questlint/ChapterStats.h"
#include "questlint/TypographyCheck.h"

namespace inkvale::test {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using Rule = TypographyCheck::Rule;

TEST(QuestlintStrict, WarningsFailAndTheSummarySaysWhy) {
    const LintRun warned = runQuestLint({"--strict", fixture("warnings.xml")});
    EXPECT_EQ(warned.code, 1);
    // The warnings are not recounted as problems. The count stays at 0, so the bracketed suffix is
    // what explains exit code 1.
    EXPECT_EQ(warned.out,
              "questlint: 1 file, 1 quest, 0 problems, 5 warnings (--strict: warnings fail)\n");

    // The suffix depends on there being warnings, not on the option: the same --strict adds
    // nothing to this summary.
    const LintRun sound = runQuestLint({"--strict", fixture("sound.xml")});
    EXPECT_EQ(sound.code, 0) << sound.err;
    EXPECT_EQ(sound.out, "questlint: 1 file, 2 quests, 0 problems, 0 warnings\n");
}

TEST(QuestlintEveryEnding, AnEndingNoRunReachedFailsTheRun) {
    // The second chapter's ledge needs the rope, which the first chapter does not hand on.
    const std::string path = fixture("chapters.xml");
    // There is no "warning:" after the line number, unlike in the run without the option below, so
    // a match shows that the finding was raised to an error.
    const std::string unreached =
        path + ":30: quest \"Глава вторая\": ending 2 never reached in 100 play-throughs\n";

    const LintRun strict = runQuestLint({"--playthrough", "100", "--every-ending", path});
    EXPECT_EQ(strict.code, 1);
    EXPECT_THAT(strict.err, HasSubstr(unreached));
    // The other two counts are 0, which leaves the unreached ending as the one entry in this
    // summary that accounts for exit code 1.
    EXPECT_THAT(strict.out, HasSubstr("0 stuck states, 0 failures, 1 ending never reached\n"));

    // Without the option it stays a warning.
    const LintRun plain = runQuestLint({"--playthrough", "100", path});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_THAT(plain.err, HasSubstr(path + ":30: warning: quest \"Глава вторая\": ending 2"));
}

TEST(QuestlintEveryEnding, UnreachedStepsThatDoNotEndStayWarnings) {
    // stuck.xml's step 3 is never reached, but it is no ending; the run fails only for the
    // stuck state.
    const std::string path = fixture("stuck.xml");
    const LintRun run = runQuestLint({"--playthrough", "50", "--every-ending", path});
    EXPECT_THAT(run.err, HasSubstr(path + ":18: warning: quest \"Ловушка\": step 3 never reached"));
    // The unreached step 3 must not be counted here, or the last figure would be 1.
    EXPECT_THAT(run.out, HasSubstr("1 stuck state, 0 failures, 0 endings never reached\n"));
}

TEST(QuestlintStats, TableGivesStepsSuccessRunLengthAndCharacters) {
    const std::string path = fixture("stats.xml");
    // No seed is passed, so the "seed 1" in the expected header is the default.
    const LintRun run = runQuestLint({"--playthrough", "200", "--stats", path});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("questlint: chapters, 200 play-throughs each (seed 1):\n"
                                   "    quest     steps   success  avg run  chars/step\n"
                                   "  " +
                                   path + "\n"));
    // The fork's share depends on the draws; its run length and characters do not.
    EXPECT_THAT(
        run.out,
        ContainsRegex("\n    Развилка      3 +[1-9][0-9]\\.[0-9] %      2\\.0         8\\.0\n"));
    // All 200 runs succeed, so this row can be matched exactly: 3 steps, 100.0 % success, 3.0
    // steps in an average run and 4.0 characters a step. The pattern above accepts a share from
    // 10.0 to 99.9 for the fork, which rules out a fork that always or never succeeds.
    EXPECT_THAT(run.out, HasSubstr("\n    Коридор       3   100.0 %      3.0         4.0\n"));
}

TEST(QuestlintStats, SuccessShareIsTheRunsThatPassed) {
    const LintRun run = runQuestLint({"--playthrough", "200", "--stats", fixture("stats.xml")});
    // The fork's successful ending is step 1; its count is in the ending lines.
    const std::string marker = "  ending 1 (success): ";
    // find() stops at the first match, so the fork has to be printed before any other quest whose
    // ending 1 is a success.
    const std::size_t at = run.out.find(marker);
    // This has to stop the test: npos plus the marker's length wraps round to a small offset, and
    // stoi would then parse unrelated text.
    ASSERT_NE(at, std::string::npos) << run.out;
    const int passed = std::stoi(run.out.substr(at + marker.size()));
    char share[16];
    // The factor 100.0 keeps the division in floating point. With 97 passed runs the share is 48.5
    // and the text is "48.5 %".
    std::snprintf(share, sizeof share, "%.1f %%", 100.0 * passed / 200);
    // The share is right-aligned in 10 columns: "48.5 %" has 6 characters and gets 4 spaces. The
    // longest share, "100.0 %", has 7, so the subtraction cannot drop below zero.
    EXPECT_THAT(run.out,
                HasSubstr("Развилка      3" + std::string(10 - std::strlen(share), ' ') + share));
}

TEST(QuestlintStats, CharactersAreWhatThePlayerReads) {
    // Letters are counted, not bytes, and the known tags are left out: 2 for "Ёж", 3 for " и " and
    // 4 for "ёлка" make 9, where UTF-8 needs 16 bytes. The next text reaches 9 another way, with 3
    // for the shown <i>, 2 letters and 4 for </i>.
    EXPECT_EQ(ChapterStats::readCharacters("<b>Ёж</b> и <color=#112233>ёлка</color>"), 9U);
    // A tag the reader does not know is shown, so it counts.
    EXPECT_EQ(ChapterStats::readCharacters("<i>ёж</i>"), 9U);
    EXPECT_EQ(ChapterStats::readCharacters(""), 0U);
}

struct TypographyCase {
    // Becomes the last part of the test's name through the lambda that ends the instantiation, so
    // it must be unique among the cases and consist of ASCII letters and digits.
    const char* name;
    const char* text;
    // One entry for each fault in the order found, so a rule broken twice is listed twice.
    std::vector<Rule> rules;
};

// GoogleTest finds this overload by the argument's type and prints the paragraph with it when a
// case fails, instead of the bytes of the struct.
void PrintTo(const TypographyCase& c, std::ostream* os) {
    *os << c.text;
}

class QuestlintTypography : public ::testing::TestWithParam<TypographyCase> {};

TEST_P(QuestlintTypography, FindsTheFaultsOfAParagraph) {
    std::vector<Rule> found;
    for (const TypographyCheck::Fault& fault : TypographyCheck::faults(GetParam().text)) {
        found.push_back(fault.rule);
    }
    // Comparing the whole lists makes an extra fault, a missing one or a changed order fail.
    // Positions and messages are left to the tests below.
    EXPECT_EQ(found, GetParam().rules);
}

// The cases come in pairs around the limits of a rule. Three or four dots are one fault, two are
// none. A hyphen is a fault between spaces, at the start or at the end, but not inside a word or
// before a digit. A Latin letter is a fault inside a Russian word, with or without a Cyrillic
// twin, while words wholly in Latin pass. U+0301 is a combining accent and must not break its
// word, and the byte 0xFF, which no UTF-8 text contains, must be passed over without a fault.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, QuestlintTypography,
    ::testing::Values(
        TypographyCase{"Sound", "«Стой!» — „сказал“ он… Северо-запад, −5, 3-й день.", {}},
        TypographyCase{
            "StraightQuotes", "Он сказал \"нет\".", {Rule::STRAIGHT_QUOTE, Rule::STRAIGHT_QUOTE}},
        TypographyCase{"ThreeDots", "Ну... и что.", {Rule::THREE_DOTS}},
        TypographyCase{"FourDotsAreOneFault", "Ну....", {Rule::THREE_DOTS}},
        TypographyCase{"TwoDotsAreNoEllipsis", "Ну..", {}},
        TypographyCase{"HyphenBetweenWords", "Он - врач.", {Rule::HYPHEN_AS_DASH}},
        TypographyCase{"HyphenOpeningDialogue",
                       "- Привет, - сказал он.",
                       {Rule::HYPHEN_AS_DASH, Rule::HYPHEN_AS_DASH}},
        TypographyCase{"HyphenAtTheEnd", "Итак -", {Rule::HYPHEN_AS_DASH}},
        TypographyCase{"NegativeNumber", "Мороз -5 градусов.", {}},
        TypographyCase{"LatinLookAlike", "Cергей", {Rule::LATIN_IN_RUSSIAN_WORD}},
        TypographyCase{"LatinLetterWithoutTwin", "приветw", {Rule::LATIN_IN_RUSSIAN_WORD}},
        TypographyCase{"LatinWordsAreLeftAlone", "Wi-Fi, {player_nick}, iPhone", {}},
        TypographyCase{"StressMarkInsideAWord", "замо\u0301к", {}},
        TypographyCase{"StrayByte", "кот \xff дом", {}}),
    [](const ::testing::TestParamInfo<TypographyCase>& c) { return std::string(c.param.name); });

TEST(QuestlintTypography, LookAlikeIsNamedWithItsCyrillicTwin) {
    const std::vector<TypographyCheck::Fault> faults = TypographyCheck::faults("кoт");
    ASSERT_EQ(faults.size(), 1U);
    // The offset is in bytes: "к" takes two in UTF-8, so the second character starts at byte 2.
    EXPECT_EQ(faults[0].byte, 2U);
    EXPECT_EQ(faults[0].message,
              "the Latin letter \"o\" inside the Russian word \"кoт\" (it passes for the "
              "Cyrillic \"о\")");
}

TEST(QuestlintTypography, FileFaultsNameQuestStepAndWhat) {
    const std::string path = fixture("typography.xml");
    const LintRun run = runQuestLint({"--typography", path});
    EXPECT_EQ(run.code, 1);
    const std::string step = path + ":7: quest \"Вывеска\", step 0, ";
    // The answer's word mixes Latin a, p and o into Cyrillic, so this prefix opens three messages,
    // one for each letter.
    const std::string answer =
        path + ":10: quest \"Вывеска\", step 0, answer 1 \"Спросить пapoль\": ";
    // The whole output is compared, which also fixes the order: paragraphs before answers, and
    // faults from left to right. The excerpt after "in" shows up to 20 characters before the fault
    // and 20 from the fault onwards. For the second quote that is "рью вывеска" with the opening
    // quote and "Трактир" before it, then the quote and 19 more characters. Messages about answers
    // carry no excerpt, since their prefix already quotes the answer.
    EXPECT_EQ(
        run.err,
        step +
            "paragraph 1: a straight quote \" where «ёлочки» belong (and „лапки“ inside them), "
            "in \"Над дверью вывеска \"Трактир\", под ней —\"\n" +
            step +
            "paragraph 1: a straight quote \" where «ёлочки» belong (and „лапки“ inside them), "
            "in \"рью вывеска \"Трактир\", под ней — {player\"\n" +
            // The colour tag is not read: the hyphen stands between words.
            step +
            "paragraph 2: a hyphen \"-\" used as a dash, where \"—\" belongs, in \"Хозяин - "
            "человек хмурый. Он\"\n" +
            step +
            "paragraph 2: \"...\" where the ellipsis \"…\" belongs, in \"ек хмурый. Он "
            "молчит...\"\n" +
            answer +
            "the Latin letter \"a\" inside the Russian word \"пapoль\" (it passes for the "
            "Cyrillic \"а\")\n" +
            answer +
            "the Latin letter \"p\" inside the Russian word \"пapoль\" (it passes for the "
            "Cyrillic \"р\")\n" +
            answer +
            "the Latin letter \"o\" inside the Russian word \"пapoль\" (it passes for the "
            "Cyrillic \"о\")\n" +
            // Only the prequel's nick answer keeps its dots; its story text does not.
            path +
            ":11: quest \"Вывеска\", step 0, answer 2 \"меня зовут...\": \"...\" where the "
            "ellipsis \"…\" belongs\n" +
            path +
            ":21: quest \"Стартовый квест\", step 0, paragraph 1: \"...\" where the "
            "ellipsis \"…\" belongs, in \"Тишина...\"\n");
    // The total counts messages: 2 quotes, a hyphen and dots in the paragraphs, 3 letters and dots
    // in the answers, and dots in the second quest make 9.
    EXPECT_EQ(run.out, "questlint: typography of 1 file, 2 quests: 9 problems\n");
}

TEST(QuestlintTypography, SoundFilePassesAndUnreadableFileFails) {
    const LintRun sound = runQuestLint({"--typography", fixture("sound.xml")});
    EXPECT_EQ(sound.code, 0) << sound.err;
    EXPECT_EQ(sound.out, "questlint: typography of 1 file, 2 quests: 0 problems\n");

    // A file that cannot be parsed fails the run instead of passing as one without faults.
    const LintRun broken = runQuestLint({"--typography", fixture("broken/malformed.xml")});
    EXPECT_EQ(broken.code, 1);
    EXPECT_THAT(broken.err, HasSubstr("malformed.xml:6: Malformed XML"));
}

TEST(QuestlintCounts, TrueEntryPasses) {
    // The catalogue entry comes first and the quest file it describes second. The summary names
    // them in the same order.
    const LintRun run =
        runQuestLint({"--counts", fixture("catalogue/sound.json"), fixture("sound.xml")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "questlint: counts of " + fixture("catalogue/sound.json") + " against " +
                           fixture("sound.xml") + ": 0 problems\n");
}

TEST(QuestlintCounts, EachUntrueCountIsNamedWithWhatTheFileHas) {
    const std::string entry = fixture("catalogue/wrong.json");
    const std::string file = fixture("sound.xml");
    const LintRun run = runQuestLint({"--counts", entry, file});
    EXPECT_EQ(run.code, 1);
    // The four complaints share one position in the entry, whether a count is wrong, a header line
    // is absent or a listed quest does not exist.
    const std::string at = entry + ":3: ";
    // Each wrong count is followed by the evidence for the right one. Successful endings are added
    // up over the quests: one at step 3 and one at step 13 make 2 against the claimed 3.
    EXPECT_EQ(run.err,
              // An item carried across quests ("Монеты") counts once.
              at + "\"Количество Предметов - 4\", but " + file +
                  " has 3 (\"Меч\", \"Монеты\", \"Факел\")\n" + at +
                  "\"Успешных Концовок - 3\", but " + file +
                  " has 2 (quest \"Переправа\": 3; quest \"Пример\": 13)\n" + at +
                  "the description has no header line \"Проигрышных Концовок - N\"\n" + at +
                  "the entry lists the quest \"Брод\", which " + file + " lacks\n");
    EXPECT_THAT(run.out, HasSubstr(": 4 problems\n"));
}

TEST(QuestlintCounts, UnreadableEntryOrFileFails) {
    const LintRun broken =
        runQuestLint({"--counts", fixture("catalogue/broken.json"), fixture("sound.xml")});
    EXPECT_EQ(broken.code, 1);
    EXPECT_THAT(broken.err, HasSubstr("broken.json:0: not a catalogue entry"));

    const LintRun missing =
        runQuestLint({"--counts", fixture("catalogue/none.json"), fixture("sound.xml")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err, HasSubstr("none.json:0: cannot read the catalogue entry"));

    const LintRun noFile = runQuestLint(
        {"--counts", fixture("catalogue/sound.json"), fixture("broken/malformed.xml")});
    EXPECT_EQ(noFile.code, 1);
    EXPECT_THAT(noFile.err, HasSubstr("sound.json:3: cannot count the quest file "));
    // No count may be compared once the quest file has failed to load, or the entry's true counts
    // would be reported as wrong on top of the real cause.
    EXPECT_THAT(noFile.err, Not(HasSubstr("Количество")));
}

}  // namespace
}  // namespace inkvale::test
