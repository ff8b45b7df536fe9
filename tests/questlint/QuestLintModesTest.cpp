/*
 * Checks the modes that print something other than a list of findings: --json, --eval and --dot.
 * JSON is parsed and compared by value, the output of --eval is compared as a whole, and graphs
 * are searched for single nodes and edges. A mode that did its work exits with 0, even when the
 * condition it evaluated hides the answer; a file, quest or condition it cannot use gives 1 and a
 * message in err.
 */
#include <nlohmann/json.hpp>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestLintRun.h"
#include "questlint/DotGraph.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(QuestlintJson, CountsStepsAnswersItemsAndEndings) {
    const LintRun run = runQuestLint({"--json", fixture("sound.xml")});
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json files = nlohmann::json::parse(run.out);
    // Sizes are asserted before indexing, because reading past the end of a const JSON array is
    // undefined.
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(files[0]["file"], fixture("sound.xml"));
    const nlohmann::json& quests = files[0]["quests"];
    ASSERT_EQ(quests.size(), 2U);

    const nlohmann::json& crossing = quests[0];
    EXPECT_EQ(crossing["name"], "Переправа");
    EXPECT_EQ(crossing["steps"], 7);
    EXPECT_EQ(crossing["answers"], 8);  // end steps' answers are not counted
    EXPECT_EQ(crossing["items"], 3);
    EXPECT_EQ(crossing["hiddenItems"], 1);
    // Every ending belongs to one of three lists. Steps 5 and 6 sit on either side of the pass
    // mark: a score of 450 fails, 451 passes.
    EXPECT_EQ(crossing["successfulEndings"], nlohmann::json::array({3}));
    EXPECT_EQ(crossing["failingEndings"], nlohmann::json::array({4, 5}));       // 5 scores 450
    EXPECT_EQ(crossing["passingUnlistedEndings"], nlohmann::json::array({6}));  // scores 451

    EXPECT_EQ(quests[1]["name"], "Пример");
    // A quest without failing endings still has the key, with an empty array.
    EXPECT_EQ(quests[1]["failingEndings"], nlohmann::json::array());
}

TEST(QuestlintJson, KeepsRussianAsUtf8) {
    const LintRun run = runQuestLint({"--json", fixture("sound.xml")});
    EXPECT_THAT(run.out, HasSubstr("\"name\": \"Переправа\""));
    EXPECT_THAT(run.out, Not(HasSubstr("\\u")));
}

// The broken file keeps its place in the array, with no quests and an error text, so entries still
// match the order of the arguments. The file after it is listed in full.
TEST(QuestlintJson, UnreadableFileIsListedWithItsErrorAndFails) {
    const LintRun run =
        runQuestLint({"--json", fixture("broken/malformed.xml"), fixture("sound.xml")});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("malformed.xml:6: Malformed XML"));
    const nlohmann::json files = nlohmann::json::parse(run.out);
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0]["quests"], nlohmann::json::array());
    EXPECT_THAT(files[0]["error"].get<std::string>(), HasSubstr("Malformed XML"));
    EXPECT_EQ(files[1]["quests"].size(), 2U);
}

// "или" becomes + and "и" becomes *. Step 12 was visited, 3 coins cover the 2 asked for and item 4
// is not held, so the sum is 1+(1*1) = 2. Values above 1 count as visible too.
TEST(QuestlintEval, WorkedExampleIsVisibleWithValueTwo) {
    const LintRun run =
        runQuestLint({"--eval", fixture("sound.xml"), "--quest", "Пример", "--steps", "0,3,12",
                      "--items", "Монеты:3", "--condition", "S12 или (I3:2 и !I4)"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "expression: 1+(1*1)\nvalue: 2\nvisible\n");
    EXPECT_EQ(run.err, "");
}

// Without --steps, S12 is 0; 1 coin is fewer than 2, and the torch held turns !I4 into 0. Hidden
// is a valid result, so the exit code stays 0. The space after the comma in --items is accepted.
TEST(QuestlintEval, HiddenWhenTheStateFallsShort) {
    const LintRun run =
        runQuestLint({"--eval", fixture("sound.xml"), "--quest", "Пример", "--items",
                      "Монеты:1, Факел:1", "--condition", "S12 или (I3:2 и !I4)"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "expression: 0+(0*0)\nvalue: 0\nhidden\n");
}

// Held names are compared with regard to case, so the 3 "монеты" count as none of item 3 "Монеты".
// The warning explains a result that would otherwise be puzzling.
TEST(QuestlintEval, WarnsAboutAHeldItemNoDescriptionMatchesExactly) {
    const LintRun run = runQuestLint({"--eval", fixture("sound.xml"), "--quest", "Пример",
                                      "--items", "монеты:3", "--condition", "I3:2"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "expression: 0\nvalue: 0\nhidden\n");
    EXPECT_THAT(run.err, HasSubstr("held item \"монеты\" matches no item description"));
}

// These command lines are well formed, so they fail with 1 and not with the 2 of a usage error.
TEST(QuestlintEval, FailingConditionOrUnknownQuestExitsWithOne) {
    const LintRun broken = runQuestLint(
        {"--eval", fixture("sound.xml"), "--quest", "Пример", "--condition", "(S12 или I3"});
    EXPECT_EQ(broken.code, 1);
    EXPECT_THAT(broken.err, HasSubstr("unbalanced parentheses"));

    const LintRun unknownItem =
        runQuestLint({"--eval", fixture("sound.xml"), "--quest", "Пример", "--condition", "I9"});
    EXPECT_EQ(unknownItem.code, 1);
    EXPECT_THAT(unknownItem.err, HasSubstr("Description for item not found by id: 9"));

    const LintRun unknownQuest = runQuestLint(
        {"--eval", fixture("sound.xml"), "--quest", "Нет такого", "--condition", "S1"});
    EXPECT_EQ(unknownQuest.code, 1);
    EXPECT_THAT(unknownQuest.err, HasSubstr("has no quest named \"Нет такого\""));
}

TEST(QuestlintDot, DrawsStepsEndingsAndAnswers) {
    const LintRun run = runQuestLint({"--dot", fixture("sound.xml"), "--quest", "Переправа"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("digraph \"Переправа\" {"));
    // The first 30 characters of the text, cut with an ellipsis.
    EXPECT_THAT(run.out, HasSubstr("s0 [label=\"0: Вы выходите к реке. У причала …\""));
    EXPECT_THAT(run.out, HasSubstr("s3 [label=\"3: Паром отчаливает. Вы на том бе…\", "
                                   "shape=doubleoctagon, color=darkgreen"));
    EXPECT_THAT(run.out, HasSubstr("s4 [label=\"4: Паромщик прыгает в воду, и пар…\", "
                                   "shape=octagon, color=firebrick"));
    EXPECT_THAT(run.out, HasSubstr("s0 -> s1 [label=\"Поднять кошель\"];"));
    EXPECT_THAT(run.out, HasSubstr("s2 -> s3 [label=\"Заплатить\", style=dashed"));
    // The target for unwritten branches must not appear at all in a quest that has none.
    EXPECT_THAT(run.out, Not(HasSubstr("wip")));
}

// An answer with goto -1 has no step to point at, so its edge ends in a shared node named wip.
TEST(QuestlintDot, UnwrittenBranchesLeadToTheWipNode) {
    const LintRun run = runQuestLint({"--dot", fixture("warnings.xml"), "--quest", "Черновик"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("s0 -> wip [label=\"Ещё не написано\"];"));
    EXPECT_THAT(run.out, HasSubstr("wip [label=\"WIP\""));
    // The end step's own answers are not drawn: the game never offers them.
    EXPECT_THAT(run.out, Not(HasSubstr("Лишний ответ")));
}

TEST(QuestlintDot, UnknownQuestExitsWithOne) {
    const LintRun run = runQuestLint({"--dot", fixture("sound.xml"), "--quest", "Нет такого"});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("has no quest named \"Нет такого\""));
    // The quest is looked up before anything is printed, so no half-written graph comes out.
    EXPECT_EQ(run.out, "");
}

TEST(QuestlintDot, EscapesQuotesBackslashesAndLineBreaks) {
    // Quotes and backslashes each gain a backslash, and a line break becomes a backslash and an n.
    // Backslashes added for quotes must not be doubled again; «», the dash and Cyrillic letters
    // stay as they are.
    EXPECT_EQ(DotGraph::escape("«Стой!» — \"он\"\\\nушёл"), "«Стой!» — \\\"он\\\"\\\\\\nушёл");
}

}  // namespace
}  // namespace inkvale::test
