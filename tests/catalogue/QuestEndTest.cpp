/*
 * Feeds finished quest runs into the game, through endRun or straight through questEndCallback,
 * and checks the score, money, dialogs, analytics and saves that follow. A first pass goes through
 * a chain that the tests walk step by step: the congratulation box, tapYes, a rating request, the
 * answer to it, and then the money award with a possible sequel offer. Replays, failures, errors
 * and pauses skip that chain and are checked right after the run. Attempts, balances and prompt
 * settings have to be in place before the step that reads them. Recorders such as events, prompts,
 * ads and items keep what they collected, so tests that loop over cases clear them between rounds.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestRunTest.h"
#include "catalogue/AwardControl.h"
#include "catalogue/QuestTexts.h"
#include "platform/elements/Element.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The steps of test1's way to its successful ending 13 with the watch journal, and steps
// ending at its successful ending 14.
const std::vector<std::int32_t> TO_END_13 = {0, 1, 2, 3, 2, 4, 8, 9, 11, 13};
// The last step is the ending that gets recorded. A replay that finds it reports just "14" as its
// step history, while a first pass reports the whole path.
const std::vector<std::int32_t> TO_END_14 = {0, 1, 2, 4, 8, 10, 12, 14};

// The beacon takes the score as a 64-bit number, unlike the event parameters in these tests, which
// carry their numbers as text.
AnalyticsParameter scoreParameter(std::int64_t score) {
    return {std::string(BeaconAnalytics::SCORE), score};
}

// Joins the popup's description and number into one string, for example "Открыта новая концовка! |
// x 5", so one comparison covers both. The marker returned for a missing popup makes such a
// comparison fail readably instead of dereferencing null.
std::string awardText() {
    Element* popup = AwardControl::instance();
    if (popup == nullptr) {
        return "<no award>";
    }
    return popup->findPath("Panel/TextDescription")->get<Text>()->text + " | " +
           popup->findPath("Panel/TextNumber")->get<Text>()->text;
}

// Adds two starting points to the run fixture: a quest that is already passed, for replays, and a
// first pass taken up to the moment after its congratulation.
class QuestEndTest : public QuestRunTest {
protected:
    // test1 passed once at its ending 13, as a save holds it.
    Quest& passedTest1() {
        Quest& test1 = quest("test1");
        test1.setIsPassed(true);
        test1.setAttempts(1);
        test1.setListOfSuccessfulEnds(std::vector<std::int32_t>{13});
        // The recalculation has to come first, because loadScore copies its result into the total
        // and the recalculation itself leaves the total alone. One attempt and one ending give 100
        // + 25 = 125 for both scores.
        scenario(TEST_SCENARIO).recalcScenarioScore();
        GameControl::loadScore(scenario(TEST_SCENARIO).getScore());
        return test1;
    }
    // A first pass of test1 whose congratulation was confirmed.
    void passTest1AndConfirm() {
        // Confirming the box starts the rating step at once, so a test has to set up prompts
        // before it calls this method.
        Quest& test1 = quest("test1");
        test1.setAttempts(1);
        endRun(test1, QuestEndState::PASSED, TO_END_13);
        tapYes();
    }
};

// --- A first pass ---------------------------------------------------------------------------

struct FirstPassCase {
    const char* label;
    std::int32_t attempts;
    // The points of this pass alone, without the total the player already had.
    std::int32_t score;
    // Compared with the whole dialog text, so wording and numbers must match exactly.
    std::string message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FirstPassCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FirstPassCase& c, std::ostream* os) {
    *os << c.label;
}

// Joins the fixture with the parameter interface, which is what TEST_P and GetParam need.
class FirstPassTest : public QuestEndTest, public ::testing::WithParamInterface<FirstPassCase> {};

TEST_P(FirstPassTest, ScoresTellsTheScoreAndReportsThePass) {
    const FirstPassCase& c = GetParam();
    Quest& test1 = quest("test1");
    test1.setAttempts(c.attempts);
    // A total other than zero keeps the two scores apart: a first attempt must give 125 for the
    // quest but 325 for the total.
    GameControl::loadScore(200);
    const std::size_t savesBefore = saver.count();

    endRun(test1, QuestEndState::PASSED, TO_END_13, {{"Вахтенный журнал", 1}});

    EXPECT_TRUE(test1.getIsPassed());
    EXPECT_EQ(test1.getFoundSuccessfulEnds(), std::vector<std::int32_t>{13});
    EXPECT_EQ(test1.getQuestScore(), c.score);
    EXPECT_EQ(totalScore(), 200 + c.score);
    EXPECT_EQ(scenario(TEST_SCENARIO).getScore(), c.score);
    EXPECT_GT(saver.count(), savesBefore) << "the game is saved after the run";

    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), QuestTexts::CONGRATULATIONS_TITLE);
    EXPECT_EQ(dialogText(), c.message);
    EXPECT_FALSE(noShown()) << "a message box has one button";

    const auto passed = sent(EventEnum::quest_passed);
    // An assertion rather than an expectation, since the lines below index the first element and
    // must not run on an empty list.
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_TRUE(passed[0].forceSending);
    // The attempts are reported as they are, even where the score has stopped falling: the
    // eleventh attempt sends "11" together with a score of 35. The total already includes the new
    // points.
    EXPECT_EQ(passed[0].parameters,
              (EventParameters{{"questName", "test1"},
                               {"author", "NONE"},
                               {"attempts", std::to_string(c.attempts)},
                               {"score", std::to_string(c.score)},
                               {"step_history", "0,1,2,3,2,4,8,9,11,13"},
                               {"current_total_score", std::to_string(200 + c.score)}}));
    const auto scores = beacon.eventsNamed(BeaconAnalytics::POST_SCORE);
    ASSERT_EQ(scores.size(), 1u);
    // The beacon gets the points of this pass, not the new total.
    EXPECT_THAT(scores[0].parameters, ElementsAre(scoreParameter(c.score)));
    ASSERT_FALSE(items.events().empty());
    // Other item events may follow, so just the first one is checked: the level-up has to lead.
    EXPECT_EQ(items.events().front().kind, RecordingItemAnalytics::Kind::LevelUp);
    EXPECT_EQ(items.events().front().questName, "test1");
    EXPECT_THAT(log.errorLines(), ::testing::IsEmpty());
}

// Each attempt after the first costs 10 of the 100 base points, and the found ending adds 25. The
// fifth attempt gives 100 - 40 + 25 = 85 and the tenth 100 - 90 + 25 = 35, where the score stays
// for the eleventh. The cases also cover the three wordings: first try, some tries, and ten or
// more.
INSTANTIATE_TEST_SUITE_P(
    Attempts, FirstPassTest,
    ::testing::Values(
        FirstPassCase{"first attempt", 1, 125,
                      "Отлично сработано! Вы прошли квест с первого раза и получаете 125 очков "
                      "из 125"},
        FirstPassCase{"fifth attempt", 5, 85,
                      "Вы прошли историю с 5 попыток, поэтому получаете 85 очков из 125"},
        FirstPassCase{"tenth attempt", 10, 35,
                      "Это было трудно, но вы прошли историю с 10 или больше попыток, поэтому "
                      "получаете 35 очков из 125"},
        FirstPassCase{"eleventh attempt scores as the tenth", 11, 35,
                      "Это было трудно, но вы прошли историю с 10 или больше попыток, поэтому "
                      "получаете 35 очков из 125"}),
    [](const ::testing::TestParamInfo<FirstPassCase>& param) {
        // Test names may hold only letters, digits and underscores and must be unique in the
        // suite. The labels contain spaces, so the attempt count is used, and two cases with the
        // same count would clash.
        return "attempts_" + std::to_string(param.param.attempts);
    });

TEST_F(QuestEndTest, AFirstPassKeepsTheItemsAndListsTheShownOnes) {
    Quest& test1 = quest("test1");
    test1.setAttempts(1);
    endRun(test1, QuestEndState::PASSED, TO_END_13,
           {{"Спички", 3},
            {"Ключ от кладовой", 1},
            {"Керосин", 2},
            {"Тревога", 1},
            {"Вахтенный журнал", 1}});

    ASSERT_TRUE(test1.getItems().has_value());
    // All five items are stored, including the hidden one, so this count is one more than the
    // number of item lines in the text below.
    EXPECT_EQ(test1.getItems()->size(), 5u);
    // Hidden items are left out; a singular one shows no count and its line ends with a space.
    EXPECT_EQ(test1.getItemsText(),
              "Предметы, полученные в истории: \nСпички 3 шт.\nКлюч от кладовой \nКеросин 2 л"
              "\nВахтенный журнал ");
    // The next chapter starts with them.
    EXPECT_EQ(scenario(TEST_SCENARIO).getQuestStartItems(2)->size(), 5u);
}

TEST_F(QuestEndTest, AFirstPassOpensTheNextChapterAndConsidersAPromotionByItsPrice) {
    struct Case {
        const char* label;
        std::string_view scenarioName;
        std::int32_t passedId;
        // Empty means that the series has no next chapter. The loop relies on this to avoid
        // looking up a quest past the last one.
        std::optional<PlacementEnum> promotion;
    };
    const std::vector<Case> cases = {
        {"free next chapter", TEST_SCENARIO, 1, PlacementEnum::QuestPassed},
        {"paid next chapter", LAST_ESCAPE, 3, PlacementEnum::QuestPassedAndNextPaid},
        {"last chapter", CLARK, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The list is shared by the three cases, and a promotion left from an earlier one would
        // break the exact match below.
        ads.promotionsAsked.clear();
        Scenario& series = scenario(c.scenarioName);
        Quest& passed = series.getQuest(c.passedId);
        passed.setAttempts(1);
        // Without a quest file at hand the run hands back no item descriptions.
        QuestDataControl::Parameters parameters{{"questResult", "PASSED"}};
        passed.questEndCallback(parameters, {}, {}, {0, 7});
        game.frames(1);

        EXPECT_TRUE(passed.getIsPassed());
        if (c.promotion) {
            EXPECT_FALSE(series.getQuest(c.passedId + 1).getIsLocked());
            EXPECT_THAT(ads.promotionsAsked, ElementsAre(*c.promotion));
        } else {
            EXPECT_TRUE(ads.promotionsAsked.empty());
        }
        // Closes the congratulation, so that the next case does not start with this one still
        // open.
        tapYes();
    }
}

// --- The rating request after the congratulation ---------------------------------------

TEST_F(QuestEndTest, TheCongratulationAsksForARatingAndEitherAnswerGivesThePassAward) {
    struct Case {
        const char* label;
        bool ok;
        // The close callback gets -1 here, and that value is reported as the rating. It differs
        // from the -2 reported when no rating window could be used.
        int stars;
    };
    for (const Case& c : {Case{"rated", true, 4}, Case{"closed without stars", false, -1}}) {
        SCOPED_TRACE(c.label);
        // The arguments are ink and then money. Money goes back to zero because each case expects
        // exactly 10 afterwards.
        setBalances(3, 0);
        events.sent.clear();
        prompts.requests.clear();
        Quest& test1 = quest("test1");
        // Both the passed flag and the found endings are undone. Otherwise the second case would
        // be a replay, which shows no congratulation and so never reaches the rating.
        test1.setIsPassed(false);
        test1.setListOfSuccessfulEnds(std::nullopt);
        test1.setAttempts(1);
        endRun(test1, QuestEndState::PASSED, TO_END_13);
        EXPECT_TRUE(prompts.requests.empty()) << "nothing is asked before the box is confirmed";

        tapYes();
        ASSERT_EQ(prompts.requests.size(), 1u);
        EXPECT_EQ(prompts.requests[0].parent, "CanvasMain");
        EXPECT_EQ(prompts.requests[0].title, QuestTexts::RATE_QUEST_TITLE);
        EXPECT_EQ(prompts.refreshes, 0) << "the app's rating was not due";
        // Confirming the box does not pay yet; the award waits for the answer to the rating
        // request.
        EXPECT_EQ(money(), 0);

        if (c.ok) {
            prompts.requests[0].onOk(c.stars);
        } else {
            prompts.requests[0].onClose(c.stars);
        }
        game.frames(1);
        const auto rated = sent(EventEnum::quest_rated);
        ASSERT_EQ(rated.size(), 1u);
        EXPECT_EQ(rated[0].parameters,
                  (EventParameters{{"questName", "test1"}, {"rating", std::to_string(c.stars)}}));
        EXPECT_EQ(money(), 10);
        EXPECT_EQ(awardText(), "За успешное прохождение квеста! | x 10");
        // The popup is reached through a shared instance. Disposing of it makes the second case
        // produce its own instead of passing on the text of the first.
        AwardControl::dispose();
    }
}

TEST_F(QuestEndTest, WhenTheAppsRatingIsDueItIsOfferedOnlineInsteadOfEverythingElse) {
    // Both flags are set before the pass, because they are consulted when the congratulation is
    // confirmed.
    prompts.rateUsDue = true;
    prompts.online = true;
    passTest1AndConfirm();

    EXPECT_EQ(prompts.refreshes, 1);
    EXPECT_THAT(prompts.offers, ElementsAre("CanvasMain"));
    EXPECT_TRUE(prompts.requests.empty());
    EXPECT_TRUE(sent(EventEnum::quest_rated).empty());
    EXPECT_EQ(money(), 0) << "no pass award for this pass";
    EXPECT_EQ(AwardControl::instance(), nullptr);
}

TEST_F(QuestEndTest, WhenTheAppsRatingIsDueButTheGameIsOfflineTheQuestIsRatedAsUsual) {
    prompts.rateUsDue = true;
    prompts.online = false;
    passTest1AndConfirm();

    // The refresh happens once although the game is offline; being offline affects what is offered
    // next, which falls back to the quest's own rating.
    EXPECT_EQ(prompts.refreshes, 1);
    EXPECT_TRUE(prompts.offers.empty());
    ASSERT_EQ(prompts.requests.size(), 1u);
    prompts.requests[0].onOk(5);
    EXPECT_EQ(money(), 10);
}

TEST_F(QuestEndTest, ARatingWindowThatCannotBeShownStillGivesTheAward) {
    prompts.windowFails = true;
    passTest1AndConfirm();

    EXPECT_THAT(
        log.errorLines(),
        ::testing::Contains(HasSubstr("Error during asking the player to rate quest test1")));
    // No callback will come from a window that failed, so the run goes on by itself with -2 as the
    // rating and still pays the usual award.
    const auto rated = sent(EventEnum::quest_rated);
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(parameter(rated[0], "rating"), "-2");
    EXPECT_EQ(money(), 10);
}

TEST_F(QuestEndTest, WithoutRatePromptsTheAwardIsStillGiven) {
    // Drops the binding to the prompts altogether. The result is the same as for a failing window:
    // a rating of -2 and the full award.
    promptsBinding.reset();
    passTest1AndConfirm();
    // The at call throws on an empty list, which fails the test cleanly if no rating event was
    // sent.
    EXPECT_EQ(parameter(sent(EventEnum::quest_rated).at(0), "rating"), "-2");
    EXPECT_EQ(money(), 10);
}

// --- The last chapter of a complete series ------------------------------------------

TEST_F(QuestEndTest, TheLastChapterOfACompleteSeriesAwards25AndOffersTheSequel) {
    Scenario& escape = scenario(ESCAPE);
    Quest& last = escape.getQuest(4);
    last.setAttempts(1);
    last.questEndCallback({{"questResult", "PASSED"}}, {}, {}, {0, 5, 9});
    game.frames(1);
    tapYes();
    ASSERT_EQ(prompts.requests.size(), 1u);
    // The sequel offer must not appear yet: it comes after the rating is answered, together with
    // the award.
    EXPECT_FALSE(dialogShown());

    prompts.requests[0].onOk(5);
    game.frames(1);
    EXPECT_EQ(money(), 25);
    EXPECT_EQ(awardText(), "За успешное прохождение всей линейки! | x 25");
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), QuestTexts::CONTINUATION_TITLE);
    EXPECT_EQ(dialogText(),
              "Вы успешно завершили историю! У нее есть продолжение \"ПРАВО НА ПОБЕГ 2\"! Вы "
              "хотите его открыть?");
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_EQ(noLabel(), "Отмена");
}

TEST_F(QuestEndTest, TheSequelOfferSurvivesTheCongratulationWhenTheRatingWindowFails) {
    // The award follows the box's own button at once here; the offer must still show.
    prompts.windowFails = true;
    Quest& last = scenario(ESCAPE).getQuest(4);
    // The money award is the same 25 after two attempts as after one, unlike the score, which
    // falls with the attempts.
    last.setAttempts(2);
    last.questEndCallback({{"questResult", "PASSED"}}, {}, {}, {0, 5, 9});
    game.frames(1);
    tapYes();

    EXPECT_EQ(money(), 25);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), QuestTexts::CONTINUATION_TITLE);
}

TEST_F(QuestEndTest, TheLastChapterOfASeriesWithoutASequelOnlyAwards25) {
    Quest& last = scenario(CLARK).getQuest(5);
    last.setAttempts(1);
    last.questEndCallback({{"questResult", "PASSED"}}, {}, {}, {0, 3});
    game.frames(1);
    tapYes();
    prompts.requests.at(0).onOk(3);
    // A frame passes before the checks, so an offer that needs one more frame to appear would
    // still be caught.
    game.frames(1);

    EXPECT_EQ(money(), 25);
    EXPECT_FALSE(dialogShown());
}

TEST_F(QuestEndTest, TheScenarioScoreIsTheSumOfItsQuestsAndIsShown) {
    Quest& test1 = quest("test1");
    test1.setIsPassed(true);
    test1.setAttempts(1);
    test1.setListOfSuccessfulEnds(std::vector<std::int32_t>{13});
    Quest& test2 = quest("test2");
    test2.setIsPassed(true);
    // Two attempts beyond the first cost 20 points. With two endings this quest brings 80 + 50 =
    // 130, which added to the 125 of test1 makes 255.
    test2.setAttempts(3);
    test2.setListOfSuccessfulEnds(std::vector<std::int32_t>{13, 14});

    scenario(TEST_SCENARIO).recalcScenarioScore();

    // 100 + 25 for test1, 80 + 2 x 25 for test2.
    EXPECT_EQ(scenario(TEST_SCENARIO).getScore(), 255);
    EXPECT_TRUE(game.shows("ScenarioScore", "255"));
    EXPECT_EQ(totalScore(), 0) << "the total is the loader's to set";
}

// --- Replays ------------------------------------------------------------------------------

TEST_F(QuestEndTest, ANewEndingOnAReplayAdds25AndAnAwardOfFive) {
    Quest& test1 = passedTest1();
    // Read after the helper has loaded the score, so it is 125 here and the new ending must bring
    // it to 150.
    const std::int32_t before = totalScore();
    const std::int32_t scenarioBefore = scenario(TEST_SCENARIO).getScore();

    endRun(test1, QuestEndState::PASSED, TO_END_14);

    EXPECT_EQ(test1.getFoundSuccessfulEnds(), (std::vector<std::int32_t>{13, 14}));
    EXPECT_EQ(totalScore(), before + 25);
    EXPECT_EQ(scenario(TEST_SCENARIO).getScore(), scenarioBefore + 25);
    EXPECT_EQ(money(), 5);
    EXPECT_EQ(awardText(), "Открыта новая концовка! | x 5");
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(toastText(), "Вы нашли новую концовку!\n+25 очков");
    const auto found = sent(EventEnum::successful_end_found);
    ASSERT_EQ(found.size(), 1u);
    // The history holds the new ending's step alone rather than the path to it, and the total is
    // the one after the 25 points were added.
    EXPECT_EQ(found[0].parameters,
              (EventParameters{{"questName", "test1"},
                               {"author", "NONE"},
                               {"score", "25"},
                               {"step_history", "14"},
                               {"current_total_score", std::to_string(before + 25)}}));
    const auto scores = beacon.eventsNamed(BeaconAnalytics::POST_SCORE);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_THAT(scores[0].parameters, ElementsAre(scoreParameter(25)));
    EXPECT_TRUE(sent(EventEnum::quest_passed).empty());
    EXPECT_FALSE(dialogShown()) << "no congratulation on a replay";
}

TEST_F(QuestEndTest, AReplayToAKnownEndingChangesOnlyTheItems) {
    Quest& test1 = passedTest1();
    // Gives the run some progress to drop; without it the last check would hold even if the run
    // left the progress untouched.
    test1.setQuestProgress(QuestForkPoint(std::string("0,1"), std::nullopt, std::nullopt, "1"));
    const std::int32_t before = totalScore();
    events.sent.clear();

    endRun(test1, QuestEndState::PASSED, TO_END_13, {{"Вахтенный журнал", 1}});

    // Reaching ending 13 again must not add a second entry, since each entry in this list is worth
    // 25 points.
    EXPECT_EQ(test1.getFoundSuccessfulEnds(), std::vector<std::int32_t>{13});
    EXPECT_EQ(totalScore(), before);
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(AwardControl::instance(), nullptr);
    EXPECT_TRUE(sent(EventEnum::successful_end_found).empty());
    EXPECT_EQ(test1.getItemsText(), "Предметы, полученные в истории: \nВахтенный журнал ");
    EXPECT_FALSE(test1.getQuestProgress().has_value());
}

// --- Failures, errors, pauses ---------------------------------------------------------------

TEST_F(QuestEndTest, AFailedRunTellsThePlayerAndConsidersAPromotionAfterThreeAttempts) {
    // The two values sit on either side of the limit: three attempts ask for no promotion, the
    // fourth does.
    for (const std::int32_t attempts : {3, 4}) {
        SCOPED_TRACE(attempts);
        ads.promotionsAsked.clear();
        items.clear();
        Quest& test2 = quest("test2");
        test2.setAttempts(attempts);
        // Set in each round, because the failed run before it has already removed the progress.
        test2.setQuestProgress(QuestForkPoint(std::string("0,2"), std::nullopt, std::nullopt, "2"));

        endRun(test2, QuestEndState::FAILED, {0, 2, 7, 11, 17});

        EXPECT_TRUE(toastShown());
        EXPECT_EQ(toastText(), QuestTexts::FAILED_TOAST);
        EXPECT_FALSE(test2.getQuestProgress().has_value());
        EXPECT_FALSE(test2.getIsPassed());
        // A failure keeps the attempt as spent; it is an error that gives one back.
        EXPECT_EQ(test2.getAttempts(), attempts);
        ASSERT_EQ(items.events().size(), 1u);
        EXPECT_EQ(items.events()[0].kind, RecordingItemAnalytics::Kind::LevelFail);
        EXPECT_EQ(items.events()[0].questName, "test2");
        if (attempts > 3) {
            EXPECT_THAT(ads.promotionsAsked, ElementsAre(PlacementEnum::QuestFailed));
        } else {
            EXPECT_TRUE(ads.promotionsAsked.empty());
        }
    }
}

TEST_F(QuestEndTest, AnErrorInANeverPassedQuestGivesTheInkBackAboveTheBottle) {
    // Starts from a full bottle to show that the returned ink is not cut off at its size: the
    // balance must end one above it.
    setBalances(BOTTLE, 0);
    Quest& test2 = quest("test2");
    test2.setAttempts(1);

    endRun(test2, QuestEndState::ERROR, {0, 2, 7});

    EXPECT_EQ(test2.getAttempts(), 0);
    EXPECT_EQ(ink(), BOTTLE + 1);
    EXPECT_EQ(toastText(), QuestTexts::ERROR_NOT_PASSED_TOAST);
    const auto errors = sent(EventEnum::quest_error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].forceSending);
    // The attempts are sent after the one for this run was taken back, hence "0" and not "1".
    EXPECT_EQ(
        errors[0].parameters,
        (EventParameters{{"questName", "test2"}, {"attempts", "0"}, {"step_history", "0,2,7"}}));
    const auto gained = items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0].context, "ErrorInQuest");
    EXPECT_EQ(gained[0].level, std::optional<std::string>("test2"));
}

TEST_F(QuestEndTest, AnErrorInAPassedQuestGivesNoInk) {
    setBalances(2, 0);
    Quest& test1 = passedTest1();

    endRun(test1, QuestEndState::ERROR, {0, 1});

    EXPECT_EQ(ink(), 2);
    EXPECT_EQ(test1.getAttempts(), 1);
    EXPECT_EQ(toastText(), QuestTexts::ERROR_PASSED_TOAST);
    const auto errors = sent(EventEnum::quest_error);
    ASSERT_EQ(errors.size(), 1u);
    // The event for a passed quest leaves the attempts out, as this kind of error does not change
    // them.
    EXPECT_EQ(errors[0].parameters,
              (EventParameters{{"questName", "test1"}, {"step_history", "0,1"}}));
}

TEST_F(QuestEndTest, AnErrorNeverTakesTheAttemptsBelowZero) {
    Quest& test2 = quest("test2");
    // Taking one attempt back from zero would give -1, so the count has to stop at zero.
    test2.setAttempts(0);
    endRun(test2, QuestEndState::ERROR, {0});
    EXPECT_EQ(test2.getAttempts(), 0);
}

TEST_F(QuestEndTest, APausedRunBecomesTheSavedProgress) {
    Quest& test1 = quest("test1");
    // The steps and answers are kept in QuestDataControl's shared state and must be there before
    // the run ends. The answers are not passed to endRun at all, so "1,2" in the saved progress
    // can come from nowhere else.
    QuestDataControl::setPassedSteps(std::vector<std::int32_t>{0, 1, 2});
    QuestDataControl::setPassedAnswers(std::vector<std::int32_t>{1, 2});
    QuestDataControl::setItemList(std::vector<ChangedItemObj>{{"Спички", 5}});

    endRun(test1, QuestEndState::PAUSED, {0, 1, 2}, {{"Спички", 5}});

    ASSERT_TRUE(test1.getQuestProgress().has_value());
    EXPECT_EQ(test1.getQuestProgress()->passedSteps, std::optional<std::string>("0,1,2"));
    EXPECT_EQ(test1.getQuestProgress()->passedAnswers, std::optional<std::string>("1,2"));
    EXPECT_EQ(test1.getQuestProgress()->items,
              (std::optional<std::vector<ChangedItemObj>>{{{"Спички", 5}}}));
    EXPECT_FALSE(test1.getQuestProgress()->textHistory.has_value());
    EXPECT_FALSE(test1.getIsPassed());
}

// --- What follows every result ------------------------------------------------------------

TEST_F(QuestEndTest, EveryResultTakesTheBookmarkSavesAndThenTellsTheRunEndedHook) {
    // The hook's lambda holds references to both lists, so they are declared before it and outlive
    // it.
    std::vector<std::string> told;
    std::vector<std::size_t> savesWhenTold;
    const Quest::RunEndedBinding hook{
        [&](const Quest& ended, const QuestDataControl::Parameters& parameters,
            const std::vector<ChangedItemObj>&, const std::vector<std::int32_t>&) {
            told.push_back(ended.getName() + " " + parameters.at("questResult"));
            // Remembers how many saves had happened at the moment of the call, which is how the
            // order of saving and telling is checked later.
            savesWhenTold.push_back(saver.count());
        }};
    const QuestForkPoint bookmark(std::string("0,1"), std::nullopt, std::nullopt, "1");
    // The pass comes first and the same quest is used throughout, so the other three results are
    // checked on a quest that is already passed.
    for (const QuestEndState result : {QuestEndState::PASSED, QuestEndState::FAILED,
                                       QuestEndState::ERROR, QuestEndState::PAUSED}) {
        SCOPED_TRACE(std::string(toString(result)));
        Quest& test2 = quest("test2");
        // The old bookmark is cleared in each round, so a match afterwards proves that this result
        // took it over, not an earlier one.
        test2.setBookmark(std::nullopt);
        QuestDataControl::setQuestBookmark(bookmark);
        const std::size_t before = saver.count();

        endRun(test2, result, {0, 2, 13});

        EXPECT_EQ(test2.getBookmark(), std::optional<QuestForkPoint>(bookmark));
        EXPECT_GT(saver.count(), before);
        // Calling back on an empty vector is undefined, so the test stops here if the hook was
        // never called.
        ASSERT_FALSE(savesWhenTold.empty());
        // Equal counts mean that no save came after the hook. As the count also rose during the
        // run, the save must have happened before it.
        EXPECT_EQ(savesWhenTold.back(), saver.count())
            << "the hook hears of the run after the save";
        if (dialogShown()) {
            tapYes();
        }
    }
    // Four entries for four runs: the hook is called exactly once for each result.
    EXPECT_THAT(told, ElementsAre("test2 PASSED", "test2 FAILED", "test2 ERROR", "test2 PAUSED"));
}

TEST_F(QuestEndTest, AnUnknownResultIsLoggedAndTheRunIsStillSaved) {
    Quest& test1 = quest("test1");
    const std::size_t before = saver.count();
    // Calls the callback directly, because endRun takes a QuestEndState and this text has no
    // matching value.
    test1.questEndCallback({{"questResult", "EXPLODED"}}, {}, {}, {0});
    EXPECT_THAT(
        log.errorLines(),
        ::testing::Contains(HasSubstr("Unknown result 'EXPLODED' of a run of quest test1")));
    // Exactly one save is expected here, so an unknown result must neither skip the save nor
    // repeat it.
    EXPECT_EQ(saver.count(), before + 1);
    EXPECT_FALSE(test1.getIsPassed());
}

}  // namespace
}  // namespace inkvale::test
