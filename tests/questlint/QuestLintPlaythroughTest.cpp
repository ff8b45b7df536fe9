/*
 * Checks --playthrough, which plays each quest many times with random choices and reports the
 * endings, stuck states, failures and steps never reached. A stuck state, a failure or a run that
 * does not end gives exit code 1, while an unreached step is only a warning. As choices are
 * random, most tests look for outcomes and not for how often they occur. The last two call
 * Playthrough directly to check its random pick and its path text.
 */
#include <array>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestLintRun.h"
#include "questlint/Playthrough.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(QuestlintPlaythrough, FindsThePlantedStuckStateWithItsPath) {
    const std::string path = fixture("stuck.xml");
    const LintRun run = runQuestLint({"--playthrough", "50", path});
    EXPECT_EQ(run.code, 1);
    // The key is never given, so the cellar's only answer stays hidden.
    EXPECT_THAT(run.err, HasSubstr(path + ":10: quest \"Ловушка\": stuck at step 1, every answer "
                                          "hidden, after 0 -> 1\n"));
    // The number of stuck runs depends on the random choices, so the text is matched only up to
    // it.
    EXPECT_THAT(run.out, HasSubstr("  stuck at step 1 (every answer hidden): "));
    EXPECT_THAT(run.out, HasSubstr("e.g. 0 -> 1\n"));
    EXPECT_THAT(run.out, HasSubstr("1 stuck state, 0 failures"));
}

// An unwritten branch counts as an outcome of its own, named after the step it leaves. A step
// never reached shows up twice, in the statistics and as a warning at its line.
TEST(QuestlintPlaythrough, ReportsEndingsAndUnreachedSteps) {
    const std::string path = fixture("stuck.xml");
    const LintRun run = runQuestLint({"--playthrough", "50", path});
    EXPECT_THAT(run.out, HasSubstr("  ending 4 (success): "));
    EXPECT_THAT(run.out, HasSubstr("  unwritten branch after step 0: "));
    EXPECT_THAT(run.out, HasSubstr("  never reached: step 3\n"));
    EXPECT_THAT(run.err, HasSubstr(path + ":18: warning: quest \"Ловушка\": step 3 never reached"));
}

// Compares both streams in full over two files, so the seed has to settle every choice and every
// count.
TEST(QuestlintPlaythrough, SameSeedSameRuns) {
    const std::vector<std::string> args = {
        "--playthrough", "200", "--seed", "42", fixture("sound.xml"), fixture("stuck.xml")};
    const LintRun first = runQuestLint(args);
    const LintRun second = runQuestLint(args);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    EXPECT_THAT(first.out, HasSubstr("(seed 42)"));
}

TEST(QuestlintPlaythrough, SoundQuestEndsEveryRun) {
    const LintRun run = runQuestLint({"--playthrough", "300", fixture("sound.xml")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Only ending 13 has a fixed count, because all 300 runs of its quest finish there. The other
    // four share their quest's runs at random, so it is enough that each occurs.
    for (const char* ending : {"ending 3 (success)", "ending 6 (success)", "ending 4 (failure)",
                               "ending 5 (failure)", "ending 13 (success): 300"}) {
        EXPECT_THAT(run.out, HasSubstr(ending));
    }
    EXPECT_THAT(run.out, Not(HasSubstr("never reached")));
}

TEST(QuestlintPlaythrough, LaterChaptersStartWithWhatThePreviousOneHandsOn) {
    const std::string path = fixture("chapters.xml");
    const LintRun run = runQuestLint({"--playthrough", "100", path});
    EXPECT_EQ(run.code, 0) << run.err;
    // Half of the 100 runs start with the items handed on and the other half without them.
    EXPECT_THAT(run.out, HasSubstr("quest \"Глава вторая\": 100 play-throughs, 50 of them with "
                                   "the items the previous quest hands on\n"));
    // The shared lantern opens the door; the rope is not shared, so the ledge stays out of
    // reach and is reported.
    EXPECT_THAT(run.out, HasSubstr("  ending 1 (success): "));
    EXPECT_THAT(run.out, HasSubstr("  never reached: step 2\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("never reached: step 1")));
}

// A run is given up after 10000 steps. Both runs are counted in a single message, which shows the
// start of one path as an example.
TEST(QuestlintPlaythrough, EndlessLoopIsGivenUpAndFails) {
    const std::string path = fixture("loop.xml");
    const LintRun run = runQuestLint({"--playthrough", "2", path});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr(path + ":2: quest \"Коридор\": 2 play-throughs did not end "
                                          "within 10000 steps, e.g. 0 -> 1 -> 0"));
    EXPECT_THAT(run.out, HasSubstr("never reached: step 2"));
}

// A quest that cannot be played through, or not even built or read, with a part of the expected
// message.
struct FailureCase {
    const char* name;
    const char* file;
    const char* message;
};

void PrintTo(const FailureCase& failure, std::ostream* os) {
    *os << failure.file;
}

class QuestlintPlayFailure : public ::testing::TestWithParam<FailureCase> {};

// Ten runs must be enough to meet the failure. The first two rows fail at step 0, where play
// starts, though the second shows up only if some run chooses answer 1.
TEST_P(QuestlintPlayFailure, IsReportedAndFails) {
    const LintRun run = runQuestLint({"--playthrough", "10", fixture(GetParam().file)});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuestlintPlayFailure,
    ::testing::Values(
        // The real checker fails on the undescribed item when the answers are shown.
        FailureCase{"ConditionOnUndescribedItem", "broken/unknown_item.xml",
                    "step 0, answer 2: condition fails: Description for item not found by id: 7"},
        // The real answer action fails on the undescribed item when it is chosen.
        FailureCase{
            "ChangeOfUndescribedItem", "broken/undescribed_change.xml",
            "step 0, answer 1: answer fails: Unknown item in answer: (Name: Кинжал, Number: 1)"},
        // The game cannot build the quest at all.
        FailureCase{
            "QuestTheGameCannotBuild", "broken/missing_goto.xml",
            ":9: quest \"Обрыв\" cannot be played: the game cannot build it: Trying to find 9"},
        FailureCase{"MalformedFile", "broken/malformed.xml", ":6: Malformed XML"}),
    [](const ::testing::TestParamInfo<FailureCase>& failure) {
        return std::string(failure.param.name);
    });

TEST(QuestlintPlaythrough, PickIsUniformAndInRange) {
    // The standard fixes the number sequence of this generator, so a fixed seed makes the draws
    // repeatable.
    std::mt19937_64 random(7);
    EXPECT_EQ(Playthrough::pick(random, 1), 0U);
    std::array<int, 3> counts{};
    constexpr int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        const std::size_t index = Playthrough::pick(random, counts.size());
        // Must stop the test, because the index is used on the array right after.
        ASSERT_LT(index, counts.size());
        ++counts[index];
    }
    for (const int count : counts) {
        // About 10000 hits are expected for each index, give or take 1000. The usual spread is
        // near 82, so a fair pick stays well inside while a clear bias does not.
        EXPECT_NEAR(count, draws / 3, draws / 30);
    }
}

TEST(QuestlintPlaythrough, PathsOfLongRunsAreShortenedInTheMiddle) {
    std::vector<std::int32_t> path;
    for (std::int32_t i = 0; i < 100; ++i) {
        path.push_back(i);
    }
    const std::string text = Playthrough::pathText(path);
    EXPECT_THAT(text, ::testing::StartsWith("0 -> 1 -> "));
    // Of 100 steps the first 10 and the last 25 are kept, which leaves 65 to be replaced by their
    // count.
    EXPECT_THAT(text, HasSubstr("9 -> ... (65 steps) -> 75 -> "));
    EXPECT_THAT(text, ::testing::EndsWith("-> 98 -> 99"));
    EXPECT_EQ(Playthrough::pathText({0, 3, 9}), "0 -> 3 -> 9");
}

}  // namespace
}  // namespace inkvale::test
