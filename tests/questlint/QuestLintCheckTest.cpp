/*
 * Runs questlint on fixture files through runQuestLint() and checks the three things a LintRun
 * carries: the exit code, the report in err and the summary in out. Exit code 0 goes with no
 * problems, even if there are warnings, 1 with at least one problem, and 2 with a command line
 * that is refused. Findings are written as "path:line: message", with "warning: " before the
 * message of a warning. Two tables drive the parameterised suites, one of broken files and one of
 * bad command lines; the remaining tests look at order, counts, wording and side effects.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestLintRun.h"
#include "platform/Process.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// Comparing err for equality makes any new finding on this file fail here, warnings included. The
// summary also pins the singular and plural forms: "1 file" but "2 quests".
TEST(QuestlintCheck, SoundFilePassesWithNothingOnStderr) {
    const LintRun run = runQuestLint({fixture("sound.xml")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "questlint: 1 file, 2 quests, 0 problems, 0 warnings\n");
}

// The result is dropped because only the state left in the test program matters. One sound and one
// broken file are given, so that the way out after a problem is covered too.
TEST(QuestlintCheck, LeavesNoGameProcessBehind) {
    runQuestLint({fixture("sound.xml"), fixture("broken/repeated_step.xml")});
    EXPECT_FALSE(Process::exists());
}

// One file that must yield exactly one problem. Warnings may stand beside it, as in
// undescribed_change.xml, because the test counts problems only.
struct BrokenCase {
    // Path handed to fixture(). The part between the last slash and the first dot becomes the
    // test's name, so it must be unique and hold only letters, digits and underscores.
    const char* file;
    int line;
    const char* message;  // a key part of the problem's message
};

// GoogleTest finds this overload through the namespace of BrokenCase, so the two must stay
// together. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* os) {
    *os << broken.file;
}

// TEST_P needs a class that carries the parameter type; the cases share no set-up.
class QuestlintBrokenFile : public ::testing::TestWithParam<BrokenCase> {};

// Cuts the first report line for the expected place out of err and checks the message within that
// line alone, so that the right text at a wrong line does not pass.
TEST_P(QuestlintBrokenFile, IsRejectedAtItsLine) {
    const BrokenCase& broken = GetParam();
    const std::string path = fixture(broken.file);
    const LintRun run = runQuestLint({path});
    EXPECT_EQ(run.code, 1);
    const std::string where = path + ":" + std::to_string(broken.line) + ": ";
    const std::size_t at = run.err.find(where);
    // This must stop the test: substr() below would throw if it were given npos as its start.
    ASSERT_NE(at, std::string::npos) << run.err;
    // If no line break follows, find() returns npos and the oversized length simply takes the rest
    // of the text.
    const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
    EXPECT_THAT(line, HasSubstr(broken.message));
    // A warning has the same path and line in front, so the search above would accept one; this
    // line tells the two apart.
    EXPECT_THAT(line, ::testing::Not(HasSubstr("warning:")));
    // The commas on both sides matter: they rule out "11 problem" as well as "1 problems".
    EXPECT_THAT(run.out, HasSubstr(", 1 problem,"));
}

// "broken/missing_goto.xml" names its case "missing_goto".
std::string caseName(const ::testing::TestParamInfo<BrokenCase>& info) {
    // A name without a slash also works: rfind() then gives npos, and adding 1 wraps it to 0, so
    // the whole name is kept.
    std::string name = info.param.file;
    name = name.substr(name.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuestlintBrokenFile,
    ::testing::Values(
        BrokenCase{"broken/malformed.xml", 6, "Malformed XML"},
        BrokenCase{"broken/wrong_root.xml", 2, "root element must be <quests>, found <story>"},
        BrokenCase{"broken/bad_integer.xml", 8,
                   "Not a 32-bit integer in attribute \"id\" of <step>"},
        BrokenCase{"broken/repeated_step.xml", 11,
                   "step id 1 repeated in quest \"Двойник\" (first at line 8)"},
        BrokenCase{"broken/missing_goto.xml", 9,
                   "answer 2 of step 0 goes to step 9, which quest \"Обрыв\" lacks"},
        BrokenCase{"broken/bad_step_id.xml", 10, "Can't read step id in predicate: Sx"},
        BrokenCase{"broken/unbalanced.xml", 10, "does not evaluate: "},
        BrokenCase{"broken/missing_operand.xml", 10, "missing operand"},
        BrokenCase{"broken/unknown_item.xml", 10, "names item 7, which has no description"},
        BrokenCase{"broken/unknown_step.xml", 10, "names step 42, which the quest lacks"},
        BrokenCase{"broken/bad_amount.xml", 10,
                   "Can't convert token in predicate: I3:много, token: много"},
        BrokenCase{"broken/undescribed_change.xml", 11,
                   "changes item \"Кинжал\", which has no description"},
        BrokenCase{"broken/unreachable.xml", 11,
                   "step 5 of quest \"Остров\" cannot be reached from step 0"},
        BrokenCase{"broken/no_start.xml", 2, "has no step 0"},
        BrokenCase{"broken/dead_end.xml", 12,
                   "step 2 of quest \"Тупик\" is not an end step and has no answers"},
        BrokenCase{"broken/no_end.xml", 2, "has no end step reachable from step 0"},
        BrokenCase{"broken/item_forms.xml", 7, "units \"ядро|ядра\" must be three forms"},
        BrokenCase{"broken/repeated_quest.xml", 7,
                   "quest name \"Эхо\" repeated in the file (first at line 2)"}),
    caseName);

// The table row for this file stops at "does not evaluate: ". This test checks the reason that
// comes with it, the same words that --eval reports for such a condition.
TEST(QuestlintCheck, UnbalancedParenthesesAreNamedByTheGameEvaluator) {
    const LintRun run = runQuestLint({fixture("broken/unbalanced.xml")});
    EXPECT_THAT(run.err, HasSubstr("unbalanced parentheses"));
}

// The five problems are of different kinds and spread over two quests, so the report has to be
// ordered by line and not by kind of check.
TEST(QuestlintCheck, ReportsEveryProblemOfAFileInLineOrder) {
    const std::string path = fixture("multi.xml");
    const LintRun run = runQuestLint({path});
    EXPECT_EQ(run.code, 1);
    // Each entry is the beginning of a report line and may stop before its end, which leaves the
    // rest of the wording free to change.
    const std::vector<std::string> expected = {
        path + ":7: answer 2 of step 0 goes to step 7",
        path + ":11: answer 3 of step 0: condition \"(S0\": does not evaluate",
        path + ":17: step 2 of quest \"Всё сразу\" cannot be reached",
        path + ":23: quest \"Второй\" has no end step reachable",
        path + ":25: step 0 of quest \"Второй\" is not an end step and has no answers",
    };
    // The search position moves past each match, so the next entry is looked for only further on.
    // A problem printed too early is therefore not found, just like one that is missing.
    std::size_t from = 0;
    for (const std::string& line : expected) {
        const std::size_t at = run.err.find(line, from);
        // Going on after a miss would add the entry's length to npos, wrap around and make the
        // later searches meaningless.
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << run.err;
        from = at + line.size();
    }
    // The ordered search skips over lines it does not expect; the total of 5 is what catches an
    // extra problem.
    EXPECT_EQ(run.out, "questlint: 1 file, 2 quests, 5 problems, 0 warnings\n");
}

TEST(QuestlintCheck, WarningsKeepTheExitCodeZero) {
    const std::string path = fixture("warnings.xml");
    const LintRun run = runQuestLint({path});
    EXPECT_EQ(run.code, 0) << run.err;
    // Adding to path makes every element a std::string, so the braces form a list of strings that
    // lives until the loop ends. The order of the warnings is not checked.
    for (const std::string& line : {
             // Both conditions quoted below contradict themselves. Step 0 cannot be both visited
             // and not visited, and nobody can hold at least 2 of item 3 while holding fewer than
             // 1.
             path + ":9: warning: answer 2 of step 0 leads to an unwritten branch (goto -1)",
             path + ":14: warning: answer 3 of step 0 can never be visible: condition \"S0 и !S0\"",
             path + ":19: warning: answer 4 of step 0 can never be visible: condition \"I3:2 и "
                    "!I3:1\"",
             path +
                 ":24: warning: answer 5 of step 0 writes item \"МОНЕТЫ\" unlike its description "
                 "\"Монеты\"",
             path + ":27: warning: end step 1 has answers",
         }) {
        EXPECT_THAT(run.err, HasSubstr(line));
    }
    EXPECT_EQ(run.out, "questlint: 1 file, 1 quest, 0 problems, 5 warnings\n");
}

TEST(QuestlintCheck, WordsWiderThanTheReadersLinesAreWarnedWithWhereTheyStart) {
    // Measured with the reader's own layout and fonts: the 46 characters of step 0 fit its
    // 960 px story lines below text size 39; the 153 of step 1 fit at no size; the answer's
    // word fits neither its button nor, from 39 up, the story text repeating it. The long
    // "Контрабандистский" fits everywhere.
    const std::string path = fixture("long_word.xml");
    const LintRun run = runQuestLint({path});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string quest = "quest \"Длинное слово\": the word ";
    // The whole report is compared, so any further warning would fail. Long words are quoted by
    // their first 24 characters and an ellipsis, while the number in brackets is the full length:
    // 46, 45 and 153. A change to the reader's fonts or layout can move the size 39.
    EXPECT_EQ(run.err,
              path + ":8: warning: step 0 of " + quest +
                  "\"переглядываютсяперегляды…\" (46 characters) is wider than a line of the "
                  "story text from text size 39 up (the player chooses 30 to 60): the reader "
                  "breaks it between letters\n" +
                  path + ":12: warning: answer 2 of step 0 of " + quest +
                  "\"переглядываютсяперегляды…\" (45 characters) is wider than a line of its "
                  "button, and than a line of the story text repeating the chosen answer from "
                  "text size 39 up (the player chooses 30 to 60): the reader breaks it between "
                  "letters\n" +
                  path + ":14: warning: step 1 of " + quest +
                  "\"аааабвгдежзийклмнопрстуф…\" (153 characters) is wider than a line of the "
                  "story text at every text size: the reader breaks it between letters\n");
    EXPECT_EQ(run.out, "questlint: 1 file, 1 quest, 0 problems, 3 warnings\n");
}

// Forms the game cannot use are problems, forms it never shows are warnings; well-formed
// ones (the first two items of broken/item_forms.xml) pass unremarked.
TEST(QuestlintCheck, ItemFormsAreCheckedAtTheirDescription) {
    const std::string path = fixture("item_form_warnings.xml");
    const LintRun run = runQuestLint({path});
    EXPECT_EQ(run.code, 1) << run.err;
    const std::string quest = " of quest \"Лишние формы\"";
    // Two findings are warnings and two are problems, which is why the exit code is 1.
    // "стрелу||стрел" does split into three parts, but the middle one is empty and does not count
    // as a form.
    for (const std::string& line : {
             path + ":5: warning: item \"Меч\"" + quest + " is singular: its units are never shown",
             path + ":6: warning: item \"Доверие\"" + quest +
                 " is hidden: its forms are never shown",
             path + ":7: item \"Ключ\"" + quest + ": accusative \" ключ\" is empty or has a space",
             path + ":8: item \"Стрелы\"" + quest + ": units \"стрелу||стрел\" must be three forms",
         }) {
        EXPECT_THAT(run.err, HasSubstr(line));
    }
    EXPECT_EQ(run.out, "questlint: 1 file, 1 quest, 2 problems, 2 warnings\n");

    // This file has a problem of its own in another item, so the test looks for the names of the
    // two well-formed items instead of expecting an empty report.
    const LintRun sound = runQuestLint({fixture("broken/item_forms.xml")});
    EXPECT_THAT(sound.err, ::testing::Not(HasSubstr("Дублоны")));
    EXPECT_THAT(sound.err, ::testing::Not(HasSubstr("Карта")));
}

TEST(QuestlintCheck, ChangeWrittenInAnotherCaseIsDescribedButWarned) {
    // The answer action finds the description without regard to case, so it is not a
    // problem; the held item then keeps the answer's spelling, which is worth a warning.
    const std::string path = fixture("broken/undescribed_change.xml");
    const LintRun run = runQuestLint({path});
    EXPECT_THAT(run.err,
                HasSubstr(path + ":10: warning: answer 1 of step 0 writes item \"монеты\""));
    // "changes item" is the wording of the problem that the same file gives for "Кинжал"; it must
    // not appear for a name that differs only in case.
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("changes item \"монеты\"")));
}

TEST(QuestlintCheck, NeverVisibleSearchGivesUpQuietlyBeyondTheBound) {
    // Its thirteen steps make 8192 combinations: the condition is impossible, but too
    // wide to search.
    const LintRun run = runQuestLint({fixture("wide_condition.xml")});
    EXPECT_EQ(run.code, 0);
    // Each step is either visited or not, hence 2 to the power of 13, or 8192 combinations. An
    // empty report means that neither a warning nor a note about the abandoned search is printed.
    EXPECT_EQ(run.err, "");
}

TEST(QuestlintCheck, SummarySpansAllFiles) {
    const LintRun run = runQuestLint(
        {fixture("sound.xml"), fixture("warnings.xml"), fixture("broken/dead_end.xml")});
    EXPECT_EQ(run.code, 1);
    // The counts add up over the files: 2 + 1 + 1 quests, 5 warnings from warnings.xml and 1
    // problem from dead_end.xml. That one problem sets the exit code for the whole run.
    EXPECT_EQ(run.out, "questlint: 3 files, 4 quests, 1 problem, 5 warnings\n");
}

TEST(QuestlintCheck, UnreadableFileIsAProblemAtLineZero) {
    const std::string path = fixture("no_such_file.xml");
    const LintRun run = runQuestLint({path, fixture("sound.xml")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, path + ":0: cannot read file\n");
    // The unreadable file still counts as a file and as a problem but adds no quests, and the file
    // after it is checked as usual: both quests come from sound.xml.
    EXPECT_EQ(run.out, "questlint: 2 files, 2 quests, 1 problem, 0 warnings\n");
}

TEST(QuestlintCheck, GameLogLinesStayOffTheConsole) {
    // The bad amount makes the game log an error; it must reach only questlint's report.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const LintRun run = runQuestLint({fixture("broken/bad_amount.xml")});
    // Fetching the text also ends the capture, so it has to come after the run and must happen for
    // both streams.
    const std::string console =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "");
    EXPECT_THAT(run.err, HasSubstr("Can't convert token"));
}

// A command line that must be refused because of its arguments; the file names in it therefore do
// not go through fixture().
struct UsageCase {
    // Becomes the test's name, so it must be unique and made of letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const UsageCase& usage, std::ostream* os) {
    *os << usage.name;
}

class QuestlintUsage : public ::testing::TestWithParam<UsageCase> {};

// Code 2 keeps a wrong call apart from problems found in a quest, which give 1. Nothing may reach
// out, where a caller would expect results.
TEST_P(QuestlintUsage, PrintsUsageAndExitsWithTwo) {
    const LintRun run = runQuestLint(GetParam().args);
    EXPECT_EQ(run.code, 2);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_THAT(run.err, HasSubstr("usage: questlint FILE..."));
    EXPECT_EQ(run.out, "");
}

// Each row supplies whatever else its mode needs, so that only the intended fault is left.
// DotWithTwoFiles, for example, passes --quest, or the missing name could be reported instead. An
// option that lacks its value stands last, because a word after it would be taken as the value.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, QuestlintUsage,
    ::testing::Values(
        UsageCase{"NoFiles", {}, "no quest files given"},
        UsageCase{"UnknownOption", {"--frobnicate", "a.xml"}, "unknown option --frobnicate"},
        UsageCase{"TwoModes", {"--json", "--dot", "a.xml"}, "cannot be combined"},
        UsageCase{"DotWithTwoFiles",
                  {"--dot", "a.xml", "b.xml", "--quest", "Q"},
                  "--dot takes exactly one file"},
        UsageCase{"DotWithoutQuest", {"--dot", "a.xml"}, "--dot needs --quest NAME"},
        UsageCase{"EvalWithoutCondition",
                  {"--eval", "a.xml", "--quest", "Q"},
                  "--eval needs --condition"},
        UsageCase{"BadSteps",
                  {"--eval", "a.xml", "--quest", "Q", "--condition", "S1", "--steps", "1,x"},
                  "\"x\" is not a step id"},
        UsageCase{"ItemWithoutNumber",
                  {"--eval", "a.xml", "--quest", "Q", "--condition", "S1", "--items", "Меч"},
                  "\"Меч\" is not one"},
        UsageCase{"ItemNumberNotANumber",
                  {"--eval", "a.xml", "--quest", "Q", "--condition", "S1", "--items", "Меч:два"},
                  "\"Меч:два\" is not one"},
        UsageCase{"RunsNotANumber",
                  {"--playthrough", "many", "a.xml"},
                  "--playthrough needs a whole number"},
        UsageCase{"ZeroRuns", {"--playthrough", "0", "a.xml"}, "at least 1 run"},
        UsageCase{"SeedWithoutPlaythrough",
                  {"--seed", "4", "a.xml"},
                  "--seed, --stats and --every-ending are only for --playthrough"},
        UsageCase{"StatsWithoutPlaythrough",
                  {"--typography", "--stats", "a.xml"},
                  "are only for --playthrough"},
        UsageCase{"StrictWithAnotherMode",
                  {"--strict", "--playthrough", "5", "a.xml"},
                  "--strict is only for checking files"},
        UsageCase{"CountsWithoutEntry", {"a.xml", "--counts"}, "--counts needs a value"},
        UsageCase{"CountsWithTwoFiles",
                  {"--counts", "a.json", "a.xml", "b.xml"},
                  "--counts takes exactly one quest file"},
        UsageCase{"ConditionWithoutEval", {"--condition", "S1", "a.xml"}, "only for --eval"},
        UsageCase{"OptionWithoutValue", {"a.xml", "--quest"}, "--quest needs a value"}),
    [](const ::testing::TestParamInfo<UsageCase>& usage) { return std::string(usage.param.name); });

}  // namespace
}  // namespace inkvale::test
