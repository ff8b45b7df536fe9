/*
 * Plays the quest test1 from its row through the reader scene and back, once to a successful end
 * and once to a pause that is then continued. Taps on the row lead to the start dialog, the reader
 * takes over from the main scene, and answers are picked by their visible labels. When the run
 * ends or is left, the tests read the outcome from the live quest, its row, the balances, the
 * recorded events and the log. Both tests begin with 3 inks, since a fresh start has to be paid
 * for.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestRunTest.h"
#include "catalogue/QuestTexts.h"
#include "platform/elements/Image.h"
#include "reader/MQR.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs played for real: the row is tapped, the reader scene opens over the main scene and the
// player answers until the run ends; the hand-over brings the result back to the row.
class QuestRunThroughReaderTest : public QuestRunTest {
protected:
    QuestRunThroughReaderTest() { showRows(TEST_SCENARIO); }

    // Expects a closed stats panel, ink to pay with and no saved progress: the first tap then
    // opens the stats, the second brings up the start offer, and Yes accepts it. A failing ASSERT
    // leaves only this helper, so the calling test still goes on.
    void startFromRow(Quest& target) {
        tapRow(target);
        tapRow(target);
        tapYes();
        ASSERT_EQ(SceneControl::pausingScene(), TScenes::QuestScene);
    }
    // Taps an answer once its step accepts clicks.
    void choose(std::string_view label) {
        game.wait(0.3);
        game.tapText(label);
    }
    [[nodiscard]] std::vector<EventEnum> sentKinds() const {
        std::vector<EventEnum> kinds;
        for (const auto& one : events.sent) {
            if (one.event != EventEnum::error) {
                kinds.push_back(one.event);
            }
        }
        return kinds;
    }
};

TEST_F(QuestRunThroughReaderTest, APassedRunComesBackToTheRowsWithItsScoreAndTheNextChapterOpen) {
    setBalances(3, 0);
    Quest& test1 = quest("test1");
    startFromRow(test1);
    // Nine answers move the run from step to step and the tenth closes it, which gives the ten
    // entries of the step history checked below. Step 2 is visited twice and is kept twice.
    for (const std::string_view answer :
         {"Прочитать записку Матвея", "Прихватить ещё и вахтенный журнал", "Отпереть кладовую",
          "Взять бидон у порога", "Подняться на башню", "Залить керосин и зажечь лампу",
          "Спуститься и открыть дверь", "Сразу позвать его наверх",
          "Сделать запись в вахтенном журнале", "[Закончить квест]"}) {
        choose(answer);
    }
    game.frames(2);

    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
    EXPECT_EQ(ink(), 2);
    EXPECT_TRUE(test1.getIsPassed());
    EXPECT_EQ(test1.getAttempts(), 1);
    EXPECT_EQ(test1.getFoundSuccessfulEnds(), std::vector<std::int32_t>{13});
    EXPECT_EQ(test1.getItems(),
              (std::optional<std::vector<ChangedItemObj>>{{{"Вахтенный журнал", 1}}}));
    EXPECT_EQ(totalScore(), 125);
    EXPECT_EQ(test1.getInstance()->findPath("MainPart/TextScore")->get<Text>()->text, "125");
    const Quest& test2 = quest("test2");
    EXPECT_FALSE(test2.getIsLocked());
    EXPECT_EQ(test2.getInstance()->findPath("MainPart/LockImage"), nullptr);
    EXPECT_THAT(sentKinds(), ElementsAre(EventEnum::quest_started, EventEnum::quest_passed));
    EXPECT_EQ(parameter(sent(EventEnum::quest_passed).at(0), "step_history"),
              "0,1,2,3,2,4,8,9,11,13");
    EXPECT_FALSE(saver.saves().empty());

    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), QuestTexts::CONGRATULATIONS_TITLE);
    EXPECT_EQ(dialogText(),
              "Отлично сработано! Вы прошли квест с первого раза и получаете 125 очков из 125");
    tapYes();
    ASSERT_EQ(prompts.requests.size(), 1u);
    // The star window is scripted, so the test gives the five stars by calling the stored callback
    // itself; this lifts the essence from 0 to 10.
    prompts.requests[0].onOk(5);
    game.frames(1);
    EXPECT_EQ(money(), 10);
    EXPECT_EQ(parameter(sent(EventEnum::quest_rated).at(0), "rating"), "5");
    EXPECT_THAT(log.errorLines(), IsEmpty());
}

TEST_F(QuestRunThroughReaderTest, APausedRunIsKeptAndContinuesWhereItWasLeft) {
    setBalances(3, 0);
    Quest& test1 = quest("test1");
    startFromRow(test1);
    choose("Прочитать записку Матвея");
    choose("Взять ключ и спички");
    game.wait(0.3);
    game.tap("SettingsButton");
    game.frames(30);
    game.tap("BackToMenuButton");
    game.tapText("Да");
    game.frames(2);

    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    ASSERT_TRUE(test1.getQuestProgress().has_value());
    EXPECT_EQ(test1.getQuestProgress()->passedSteps, std::optional<std::string>("0,1,2"));
    // Three steps but only two answers: step 2 had been reached and not yet answered when the run
    // was left.
    EXPECT_EQ(test1.getQuestProgress()->passedAnswers, std::optional<std::string>("1,1"));
    EXPECT_TRUE(test1.getInstance()->findPath("MainPart/ImageBookmark")->activeSelf())
        << "the row shows the saved progress";
    EXPECT_FALSE(test1.getIsPassed());
    EXPECT_EQ(ink(), 2);
    const std::size_t saves = saver.count();
    EXPECT_GT(saves, 0u);

    // One tap is enough here, as the stats panel was already opened before the first start.
    tapRow(test1);
    ASSERT_EQ(dialogTitle(), QuestTexts::CONTINUE_TITLE);
    tapYes();
    ASSERT_EQ(SceneControl::pausingScene(), TScenes::QuestScene);
    EXPECT_THAT(MQR::instance().passedSteps(), ElementsAre(0, 1, 2));
    EXPECT_EQ(ink(), 2) << "continuing needs no ink";
    EXPECT_THAT(log.errorLines(), IsEmpty());
}

}  // namespace
}  // namespace inkvale::test
