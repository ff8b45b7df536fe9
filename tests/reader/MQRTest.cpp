/*
 * Drives the reader scene in a headless game and checks what the player sees against the state the
 * reader keeps. A test starts a run with open(), resume() or QuestDataControl::loadQuest, moves it
 * on by tapping labelled buttons, then compares labels, story text, passed steps, items, balances,
 * sent events and recorded endings. Balances and preferences are reached through static calls, so
 * tests set them before the scene opens. A newly shown step ignores answer clicks for a quarter of
 * a second, so tests that tap an ordinary answer directly wait first, while choose() can follow
 * another choose() at once.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "ReaderSceneFixture.h"
#include "catalogue/GameControl.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "quest_engine/QuestEndState.h"
#include "quest_engine/QuestForkPoint.h"
#include "quest_handover/QuestDataControl.h"
#include "quest_handover/QuestProgressRecords.h"
#include "reader/MQR.h"
#include "reader/ReaderTexts.h"

namespace inkvale::test {
namespace {

// The catalogue's quest records: what a save during the run handed over.
class RecordingProgressRecords final : public QuestProgressRecords {
public:
    // The name and the bookmark come as arguments, but the steps and answers are read from
    // QuestDataControl's static state during the call. The record is therefore a snapshot of the
    // moment of the save, and later steps of the run do not alter it.
    void storeRunningProgress(std::string_view questName,
                              const std::optional<QuestForkPoint>& bookmark) override {
        stored.emplace_back(std::string(questName), QuestDataControl::getPassedStepsAsString(),
                            QuestDataControl::getPassedAnswersAsString());
        bookmarks.push_back(bookmark);
    }
    // One tuple per save, in the order quest name, steps, answers. The last two are both
    // comma-joined numbers, so swapping them would still compile and would show up just as a
    // failed comparison.
    std::vector<std::tuple<std::string, std::string, std::string>> stored;
    std::vector<std::optional<QuestForkPoint>> bookmarks;
};

TEST_F(ReaderSceneTest, TheFirstStepShowsItsTextAnswersAndADisabledPreviousPage) {
    open("test1");
    // A run's history starts with the step on screen, not empty: step 0 is counted as passed as
    // soon as it is shown.
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(story().text.starts_with("\tНад Вороньим мысом")) << story().text;
    EXPECT_EQ(answerLabels(), (std::vector<std::string>{"Прочитать записку Матвея",
                                                        "Не терять времени и выйти во двор"}));
    // About 174.5. The quotient has no exact float value, hence the comparison with a tolerance.
    EXPECT_FLOAT_EQ(reader().buttonHeight(), 576.0F / 3.3F);
    EXPECT_FALSE(game.isInteractable("PrevPage")) << "the first step of a run has no history";
    EXPECT_EQ(story().fontSize, 45) << "a new player's text size";
    // Fatal on failure, because the next line dereferences the optional.
    ASSERT_TRUE(reader().getLastForkPoint().has_value()) << "two answers are a real choice";
    EXPECT_EQ(reader().getLastForkPoint()->passedSteps, "0");
}

// The same tap is tried inside and outside the blocked time, so the wait is the one thing that
// differs between the ignored click and the accepted one.
TEST_F(ReaderSceneTest, AnAnswerClickedBeforeAQuarterSecondIsIgnored) {
    open("test1");
    ASSERT_TRUE(reader().isActionForbidden());
    game.tapText("Прочитать записку Матвея");
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0})) << "clicked too soon";
    EXPECT_TRUE(reader().passedAnswers().empty());

    // Exactly the length of the block, so this also pins its upper limit: a longer block would
    // still forbid the click here.
    game.wait(0.25);
    EXPECT_FALSE(reader().isActionForbidden()) << "the fixed ticks counted it down";
    game.tapText("Прочитать записку Матвея");
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 1}));
    // Answers are numbered from 1 in the order of the step: this first answer is recorded as 1,
    // and the second one of step 0 as 2 in the fork point tests. A run of n shown steps normally
    // holds n - 1 answers.
    EXPECT_EQ(reader().passedAnswers(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(reader().isActionForbidden()) << "the new step blocks clicks again";
    // Tapped with no wait after the step change. The history staying at 0,1 shows that the block
    // starts anew with the step and is not a one-time delay after opening.
    game.tapText("Взять ключ и спички");
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(ReaderSceneTest, OnlyTheAnswersWhoseConditionsHoldGetButtonsInFileOrder) {
    // At the fair square with the ribbon bought and no coins left: three of its five
    // answers are hidden.
    resume("test2", "0,2", "2", {{"Алая лента", 1}});
    // Resuming puts the run on the last step of the given history without adding to it: steps 0,2
    // joined by answer 2 stay as they were handed in.
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(answerLabels(),
              (std::vector<std::string>{"Заглянуть в балаган", "Отправиться домой"}));
    // Fork points count visible answers, not those in the quest file: five minus three hidden
    // leaves two, which is still a choice.
    ASSERT_TRUE(reader().getLastForkPoint().has_value());
    EXPECT_EQ(reader().getLastForkPoint()->passedSteps, "0,2");
    EXPECT_EQ(reader().getLastForkPoint()->passedAnswers, "2");
}

// Without this button a step whose answers are all hidden would leave the player with nothing to
// press. The run ends as ERROR, hands back no items, but keeps the steps that led there.
TEST_F(ReaderSceneTest, AStepWithoutVisibleAnswersOffersOnlyTheErrorButtonWhichEndsWithError) {
    resume("fixture", "0,2", "2", {});
    EXPECT_EQ(answerLabels(), std::vector<std::string>{"[Возникла непредвиденная ошибка]"});
    EXPECT_FALSE(reader().getLastForkPoint().has_value()) << "no choice, no fork point";
    game.tapText("[Возникла непредвиденная ошибка]");
    // Fatal, since the lines below index the first ending.
    ASSERT_EQ(endings.size(), 1U);
    EXPECT_EQ(endings[0].result, "ERROR");
    EXPECT_TRUE(endings[0].items.empty());
    EXPECT_EQ(endings[0].steps, (std::vector<std::int32_t>{0, 2}));
    EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
}

TEST_F(ReaderSceneTest, PagingBackFromTheFirstPageShowsTheRunsHistoryUntilTheNextStep) {
    // Every page turned, into the history too, sounds the page.
    int pageSounds = 0;
    // The callback holds a reference to pageSounds, so the counter is declared first: locals are
    // destroyed in reverse order and the binding goes before the number it writes to.
    const MQR::PageSoundBinding pageSound{[&pageSounds] { ++pageSounds; }};
    // Saved before open() so that step 0 is already laid out at this size. At the default 45 the
    // test could not rely on a second page.
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 60);
    open("test1");
    // The paging below needs a second page to turn to, so the test stops here if the text fits on
    // one.
    ASSERT_GT(story().pageCount, 1) << "step 0 at size 60 fills more than a page";
    EXPECT_TRUE(game.isInteractable("NextPage"));
    game.tap("NextPage");
    game.frames(1);
    EXPECT_EQ(story().shownPage, 2);
    EXPECT_EQ(pageSounds, 1);
    EXPECT_TRUE(game.isInteractable("PrevPage")) << "a page to go back to";

    choose("Прочитать записку Матвея");
    choose("Взять ключ и спички");
    game.wait(1.0);  // the items panel opens for the key and the matches, and settles
    ASSERT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(story().shownPage, 1);
    EXPECT_TRUE(game.isInteractable("PrevPage")) << "not the first step of the run";
    // Kept now because story() is the same label for the step and for the history, and its page
    // count changes once the history is shown.
    const int pagesOfStep = story().pageCount;

    // The step is on page 1, so going back has no earlier page of its own to show and enters the
    // history instead. On page 2 the same button would just turn back to page 1.
    game.tap("PrevPage");
    game.frames(1);
    EXPECT_TRUE(reader().isPlayerInHistory());
    EXPECT_EQ(pageSounds, 2);
    EXPECT_TRUE(story().text.starts_with("\tНад Вороньим мысом")) << "the run from its start";
    // Chosen answers appear between the steps as coloured lines starting with an arrow. Other
    // tests rely on this mark: a label without "->" is taken to hold a step alone.
    EXPECT_NE(story().text.find("<color=#3b5998>-> Прочитать записку Матвея</color>"),
              std::string::npos);
    EXPECT_TRUE(
        story().text.ends_with("сливается с тучами, мигает одинокий огонёк: какое-то "
                               "судно идёт вдоль берега. До <b>Зубов</b>, рифа под "
                               "мысом, ему остаётся несколько часов хода."))
        << "the history ends with the step on screen";
    const int pagesOfHistory = story().pageCount;
    // The history holds steps 0 and 1 besides the step on screen, so it must need more pages than
    // that step did.
    ASSERT_GT(pagesOfHistory, pagesOfStep);
    // Entering the history does not start at its first page. It opens where the last chosen answer
    // stands, so the reader continues backwards from the text just left.
    EXPECT_EQ(story().shownPage, pageOfLastAnswerLine(story()))
        << "the page on which the text before the step on screen ends";

    const int before = story().shownPage;
    ASSERT_TRUE(game.isInteractable("PrevPage"));
    // Inside the history the button turns single pages again, so the page number falls by one and
    // the history flag stays set.
    game.tap("PrevPage");
    game.frames(1);
    EXPECT_EQ(story().shownPage, before - 1) << "earlier pages of the history";
    EXPECT_TRUE(reader().isPlayerInHistory());

    // The answers stay usable while the history is shown. Choosing one must replace the whole
    // history text with the new step and return to page 1.
    choose("Отпереть кладовую");
    game.frames(2);
    EXPECT_FALSE(reader().isPlayerInHistory()) << "the next step leaves the history";
    EXPECT_TRUE(story().text.starts_with("\tКлюч поворачивается туго")) << story().text;
    EXPECT_EQ(story().shownPage, 1);
}

// The nick is put into the step text and the button label when they are shown, so choose() has to
// look for the label with the nick in it. The history line is built from the answer as written in
// the quest, placeholder included.
TEST_F(ReaderSceneTest, TheNickReplacesItsPlaceholderButTheChosenAnswerLineKeepsIt) {
    open("fixture");
    EXPECT_EQ(story().text, "\tЗдравствуй, Яна! Дорога ждёт, Яна.");
    EXPECT_EQ(answerLabels(), (std::vector<std::string>{"Идём, Яна", "Остаться дома"}));
    choose("Идём, Яна");
    game.frames(2);
    game.tap("PrevPage");
    game.frames(1);
    ASSERT_TRUE(reader().isPlayerInHistory());
    EXPECT_EQ(story().text,
              "\tЗдравствуй, Яна! Дорога ждёт, Яна.\n\n<color=#3b5998>-> Идём, {player_nick}"
              "</color>\n\n\tФонарь гаснет у самого порога.");
}

TEST_F(ReaderSceneTest, TheItemsPanelListsVisibleItemsAndEmptiesWhenTheLastIsLost) {
    open("test1");
    EXPECT_TRUE(listedItems().empty());
    choose("Прочитать записку Матвея");
    choose("Прихватить ещё и вахтенный журнал");
    game.frames(1);
    // An entry is the name, a space, then the amount if there is more than one. The key, held
    // once, therefore ends in a bare space, while five matches give "Спички 5 шт.".
    EXPECT_EQ(listedItems(),
              (std::vector<std::string>{"Ключ от кладовой ", "Спички 5 шт.", "Вахтенный журнал "}));
    EXPECT_TRUE(game.isInteractable("ItemsButton"));
    // Two answers were chosen but one toast is expected: the first answer changes no items, and
    // the second announces its three items together.
    ASSERT_EQ(services.toasts.toasts.size(), 1U) << "the answer's item changes are announced";
}

TEST_F(ReaderSceneTest, LosingTheLastListedItemEmptiesThePanelAndHiddenItemsAreNeverListed) {
    open("fixture");
    choose("Идём, Яна");
    game.frames(1);
    EXPECT_EQ(listedItems(), std::vector<std::string>{"Фонарь "}) << "Тайна is hidden";
    // The run holds two items while the panel lists one, so hidden items are left out of the
    // display and not out of the state.
    ASSERT_EQ(reader().currentItems().size(), 2U);
    choose("Бросить фонарь");
    game.frames(1);
    // The button's state follows the listed entries: with nothing to list it can no longer be
    // pressed.
    EXPECT_TRUE(listedItems().empty());
    EXPECT_FALSE(game.isInteractable("ItemsButton"));
}

// The tap on the report button merely asks; the event goes out after the confirmation. The id of
// the reported step is then remembered, and a second tap on that step gives a toast instead of
// another dialog and event.
TEST_F(ReaderSceneTest, AnErrorReportIsSentOncePerStepAfterItsDialog) {
    open("test1");
    showSettings();
    game.tap("ReportButton");
    game.frames(1);
    EXPECT_EQ(game.text("CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelTitle/Text"),
              "Нашли ошибку?");
    EXPECT_TRUE(events.sent.empty()) << "nothing before yes";
    game.tapText("Отправить");
    ASSERT_EQ(events.sent.size(), 1U);
    EXPECT_EQ(events.sent[0].event, EventEnum::user_error_report);
    // Parameters travel as strings, and step_history is "0" because the run has not left its first
    // step.
    EXPECT_EQ(events.sent[0].parameters,
              (EventParameters{{"questName", "test1"}, {"step_history", "0"}}));
    EXPECT_EQ(reader().lastSendedStepId(), 0);
    EXPECT_EQ(game.text("MessageText"), ReaderTexts::REPORT_SENT_TOAST);

    game.tap("ReportButton");
    game.frames(1);
    EXPECT_EQ(game.text("MessageText"), ReaderTexts::ALREADY_REPORTED_TOAST);
    EXPECT_EQ(events.sent.size(), 1U) << "a step is reported once";
}

// The same three items are held in both runs, so the differing results come from the end state
// alone: PAUSED must keep all of them for a later resume, PASSED gives back what is shared.
TEST_F(ReaderSceneTest, EndingsHandBackSharedHeldItemsWhenPassedAndAllItemsWhenPaused) {
    resume("test1", "0,1,2", "1,2", {{"Спички", 5}, {"Вахтенный журнал", 1}, {"Тревога", 1}});
    reader().endQuest(QuestEndState::PAUSED);
    ASSERT_EQ(endings.size(), 1U);
    EXPECT_EQ(endings[0].result, "PAUSED");
    EXPECT_EQ(endings[0].items,
              (std::vector<ChangedItemObj>{{"Спички", 5}, {"Вахтенный журнал", 1}, {"Тревога", 1}}))
        << "every held item, hidden ones too";
    EXPECT_EQ(endings[0].steps, (std::vector<std::int32_t>{0, 1, 2}));

    // The first ending closed that run, so the state is set up again. The endings list keeps
    // growing, which is why the second result is read at index 1.
    resume("test1", "0,1,2", "1,2", {{"Спички", 5}, {"Вахтенный журнал", 1}, {"Тревога", 1}});
    reader().endQuest(QuestEndState::PASSED);
    ASSERT_EQ(endings.size(), 2U);
    EXPECT_EQ(endings[1].items, (std::vector<ChangedItemObj>{{"Вахтенный журнал", 1}}))
        << "only the shared item the run holds";
    // Ending a run as passed does not wipe its recorded answers from QuestDataControl.
    EXPECT_EQ(QuestDataControl::getPassedAnswersAsString(), "1,2");
}

TEST_F(ReaderSceneTest, TheEndStepsAnswerEndsTheRunPassedOrFailed) {
    resume("fixture", "0,1,3", "1,1", {});
    // Slightly more than the quarter second for which a new step ignores clicks; without it the
    // tap below would be lost and no ending recorded.
    game.wait(0.3);
    game.tapText("[Закончить квест]");
    ASSERT_EQ(endings.size(), 1U);
    EXPECT_EQ(endings[0].result, "PASSED");

    // Resumed on the failing end itself: this screen has seen no choice, so there is no
    // fork point to go back to and nothing to offer.
    resume("test1", "0,2,4,8,10,18", "2,3,1,2,4", {});
    // This is the precondition of the case: with a fork point present the failing end could offer
    // it, and the scene would not have to close at once.
    ASSERT_FALSE(reader().getLastForkPoint().has_value());
    game.wait(0.3);
    game.tapText("[Закончить квест]");
    ASSERT_EQ(endings.size(), 2U);
    EXPECT_EQ(endings[1].result, "FAILED");
    EXPECT_TRUE(endings[1].items.empty());
    EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene")) << "no dialog kept it open";
}

TEST_F(ReaderSceneTest, ASaveDuringTheRunHandsTheRunningStateToTheQuestRecord) {
    RecordingProgressRecords records;
    // Wrapped in an optional so that the binding can be ended in the middle of the test. It refers
    // to records, which is declared first and so outlives it.
    std::optional<Binding<QuestProgressRecords>> binding(std::in_place, records);
    open("test1");
    choose("Прочитать записку Матвея");
    choose("Взять ключ и спички");
    GameControl::saveGameDataWithCondition();
    // Unbound before the checks, so a save made later, for instance while the scene is torn down,
    // cannot add to the one entry expected below.
    binding.reset();
    ASSERT_EQ(records.stored.size(), 1U);
    // Both choices were the first answer of their step, which gives "1,1" for the three steps
    // 0,1,2.
    EXPECT_EQ(records.stored[0],
              std::make_tuple(std::string("test1"), std::string("0,1,2"), std::string("1,1")));
    EXPECT_EQ(QuestDataControl::getItemListCopy(),
              (std::vector<ChangedItemObj>{{"Ключ от кладовой", 1}, {"Спички", 5}}));
}

TEST_F(ReaderSceneTest, TheSmallBookmarkMarkIsGreenOnTheBookmarkedStepAndTheBookmarkGoesBack) {
    QuestForkPoint bookmark =
        QuestForkPoint::capture(std::vector<std::int32_t>{0, 1}, std::vector<std::int32_t>{1}, {});
    // Called directly, unlike in the other tests, because this run has to start with a bookmark
    // already placed.
    QuestDataControl::loadQuest("test1", std::string("0,1"), std::string("1"), std::nullopt,
                                bookmark, recordEnding());
    game.frames(2);
    // Green means that the bookmark lies on the step shown: its history 0,1 equals the run's.
    // After the next choice the run stands at 0,1,2 and the mark turns white.
    EXPECT_EQ(element("SmallBookmarkImage").get<Image>()->color, (Color{0.0F, 1.0F, 0.0F, 1.0F}));
    choose("Взять ключ и спички");
    EXPECT_EQ(element("SmallBookmarkImage").get<Image>()->color, (Color{1.0F, 1.0F, 1.0F, 1.0F}))
        << "the bookmark lies on another step now";
    reader().endQuest(QuestEndState::FAILED);
    // The bookmark survives even a failed ending unchanged, although the run had moved past it.
    EXPECT_EQ(QuestDataControl::getQuestBookmark(), std::optional<QuestForkPoint>(bookmark));
}

// --- Fork points, bookmarks and the eye ---------------------------------------------

constexpr std::string_view TEST1_STEP1_START = "Почерк у Матвея крупный";

TEST_F(ReaderForksTest, AForkPointIsTakenOnlyOnStepsWithTwoOrMoreVisibleAnswers) {
    open("test1");
    ASSERT_TRUE(reader().getLastForkPoint().has_value());
    EXPECT_EQ(reader().getLastForkPoint()->passedSteps, "0");
    choose("Не терять времени и выйти во двор");
    // Step 2 without the key: breaking the door or climbing the tower.
    ASSERT_EQ(answerLabels().size(), 2U);
    // The second answer leads straight from step 0 to step 2, so the history is 0,2 and the newer
    // point has replaced the one taken at step 0.
    EXPECT_EQ(reader().getLastForkPoint()->passedSteps, "0,2");
    EXPECT_EQ(reader().getLastForkPoint()->passedAnswers, "2");
    choose("Выбить дверь кладовой плечом");
    ASSERT_EQ(answerLabels().size(), 1U) << "step 5 offers no choice";
    // A step without a choice neither takes a point nor clears the old one, so the player can
    // still go back to the last real decision.
    EXPECT_EQ(reader().getLastForkPoint()->passedSteps, "0,2") << "kept from the last choice";
}

TEST_F(ReaderForksTest, LoadingAForkPointShowsItsStepWithTheItemsOfThatMomentAndChargesThePrice) {
    // The balances are given as essence, bookmarks, eyes.
    setBalances(100, 0, 0);
    open("test1");
    choose("Прочитать записку Матвея");
    // Kept in a variable of its own, since the next step with a choice replaces the reader's last
    // fork point.
    const std::optional<QuestForkPoint> atTheNote = reader().getLastForkPoint();
    choose("Взять ключ и спички");
    choose("Отпереть кладовую");
    // Makes sure there is something to lose; otherwise the empty item list after loading would
    // prove nothing.
    ASSERT_FALSE(reader().currentItems().empty());
    events.sent.clear();

    // Goes from steps 0,1,2 and beyond back to 0,1 with the single answer 1. The price is taken
    // from the balance of 100, leaving 70, and is reported in the event as the string "30".
    reader().loadForkPointWithPrice(30, atTheNote);
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(reader().passedAnswers(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(reader().currentItems().empty());
    EXPECT_EQ(reader().lastLoadedStep()->id, 1);
    EXPECT_NE(story().text.find(TEST1_STEP1_START), std::string::npos) << story().text;
    EXPECT_EQ(story().text.find("->"), std::string::npos) << "the label holds the step alone";
    EXPECT_EQ(answerLabels(), (std::vector<std::string>{"Взять ключ и спички",
                                                        "Прихватить ещё и вахтенный журнал"}));
    // The whole point is equal, items included, so loading it again later leads to the same
    // moment.
    EXPECT_EQ(reader().getLastForkPoint(), atTheNote) << "taken again on the shown step";
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 70);
    ASSERT_EQ(events.sent.size(), 1U);
    EXPECT_EQ(events.sent[0].event, EventEnum::load_last_fork);
    EXPECT_EQ(events.sent[0].parameters,
              (EventParameters{{"questName", "test1"}, {"money", "30"}}));

    // The run goes on from there as if never left.
    choose("Взять ключ и спички");
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 1, 2}));
    // Exactly one key and five matches: a second set from the abandoned branch would show up here
    // as higher amounts.
    EXPECT_EQ(reader().currentItems(),
              (std::vector<ChangedItemObj>{{"Ключ от кладовой", 1}, {"Спички", 5}}));
}

TEST_F(ReaderForksTest, AFreeOrAbsentPointChargesNothingAndAnAbsentOneChangesNothing) {
    setBalances(100, 0, 0);
    open("test1");
    choose("Прочитать записку Матвея");
    // A price of 0 still moves the run back to step 0, but neither changes the balance nor sends
    // an event.
    reader().loadForkPointWithPrice(
        0, QuestForkPoint::capture(std::vector<std::int32_t>{0}, std::vector<std::int32_t>{}, {}));
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0}));
    // No point means no charge despite the price of 50: the balance must not be touched before it
    // is clear that there is something to load.
    reader().loadForkPointWithPrice(50, std::nullopt);
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 100);
    EXPECT_TRUE(events.sent.empty());

    // A point naming no step cannot be shown: the error is logged and the screen stays.
    reader().loadForkPointWithPrice(
        50, QuestForkPoint::capture(std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, {}));
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 100);
}

TEST_F(ReaderForksTest, PlacingABookmarkSpendsOneAndASecondTryOnTheSameStepIsRefused) {
    setBalances(0, 1, 0);
    open("test1");
    tapBookmarkArea();
    EXPECT_TRUE(game.animatorFlag("CanvasSettings", "isShowing"));
    EXPECT_EQ(dialogTitle(), "Новая закладка");
    // Position 0 means that the text begins with this sentence; finding it further on would fail
    // as well.
    EXPECT_EQ(dialogText().find("Оставьте закладку на этом шаге"), 0U) << dialogText();
    EXPECT_FALSE(reader().bookmark().has_value()) << "nothing before yes";
    game.tapText("Да");
    ASSERT_TRUE(reader().bookmark().has_value());
    EXPECT_EQ(reader().bookmark()->passedSteps, "0");
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 0);
    EXPECT_EQ(game.text("BookmarksText"), "0");
    EXPECT_EQ(element("SmallBookmarkImage").get<Image>()->color, (Color{0.0F, 1.0F, 0.0F, 1.0F}));
    ASSERT_EQ(sentEvents(), std::vector<EventEnum>{EventEnum::bookmark_used});
    // The message is the balance left after the placement, 1 - 1 = 0, not the one held before it.
    EXPECT_EQ(events.sent[0].parameters,
              (EventParameters{{"questName", "test1"}, {"step_history", "0"}, {"message", "0"}}));

    // A bookmark is in hand again, so the refusal below can come just from the step already being
    // marked, not from an empty balance.
    GameControl::addBookmark(1, "test");
    game.tap("PanelBookmarkArea");
    game.frames(1);
    EXPECT_EQ(game.text("MessageText"), ReaderTexts::BOOKMARK_ALREADY_HERE_TOAST);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 1) << "nothing spent";
    EXPECT_EQ(events.sent.size(), 1U);
}

TEST_F(ReaderForksTest, ABookmarkElsewhereIsReplacedOnlyAfterTheWarning) {
    setBalances(0, 2, 0);
    open("test1");
    tapBookmarkArea();
    game.tapText("Да");
    hideSettings();
    choose("Прочитать записку Матвея");
    EXPECT_EQ(element("SmallBookmarkImage").get<Image>()->color, (Color{1.0F, 1.0F, 1.0F, 1.0F}));
    tapBookmarkArea();
    EXPECT_EQ(dialogTitle(), "Новая закладка");
    EXPECT_EQ(dialogText(),
              "Можно иметь лишь 1 закладку в квесте. Вы уверены, что хотите поставить здесь новую "
              "закладку, удалив старую?");
    game.tapText("Отмена");
    EXPECT_EQ(reader().bookmark()->passedSteps, "0") << "kept after no";
    tapBookmarkArea();
    game.tapText("Да");
    EXPECT_EQ(reader().bookmark()->passedSteps, "0,1");
    EXPECT_EQ(reader().bookmark()->passedAnswers, "1");
    // Two bookmarks were held and two placements confirmed. The cancelled attempt in between cost
    // nothing.
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 0);
    const std::optional<QuestForkPoint> placed = reader().bookmark();
    reader().endQuest(QuestEndState::FAILED);
    EXPECT_EQ(QuestDataControl::getQuestBookmark(), placed) << "handed back";
}

TEST_F(ReaderForksTest, WithoutBookmarksTwoAreSoldForEssenceOrEssenceIsOffered) {
    // One short of the price of 80, so the first tap can offer nothing but essence. Adding 1 below
    // reaches the price exactly, which shows that an equal balance is enough.
    setBalances(79, 0, 0);
    open("test1");
    tapBookmarkArea();
    EXPECT_EQ(dialogTitle(), "Покупка эссенции");
    EXPECT_EQ(dialogText(),
              "У вас нет закладок в данный момент. Вы хотите приобрести 100 "
              "эссенций, чтобы потом получить закладки?");
    game.tapText("Нет");

    GameControl::addMoney(1, false, "test");
    game.tap("PanelBookmarkArea");
    game.frames(1);
    EXPECT_EQ(dialogTitle(), "Новая закладка");
    EXPECT_EQ(dialogText(),
              "У вас нет закладок в данный момент. Вы хотите купить 2 закладки за 80 эссенций?");
    game.tapText("Да");
    // Two bookmarks arrive and 80 - 80 leaves no essence. Placing one takes another tap on the
    // area.
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 2);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 0);
    EXPECT_EQ(game.text("BookmarksText"), "2");
    EXPECT_EQ(game.text("MessageText"), "Вы купили 2 закладки!");
    EXPECT_FALSE(reader().bookmark().has_value()) << "buying places nothing";
}

TEST_F(ReaderForksTest, GoldBookmarksShowTheGoldPictureAndAreNeverSpent) {
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_BOOKMARK, true);
    setBalances(0, 0, 0);
    open("test1");
    EXPECT_FALSE(game.isActive("PanelBookmarkArea/BookmarksText"));
    const Element& picture = element("BookmarkImage");
    EXPECT_EQ(picture.get<Image>(), nullptr) << "the plain picture is removed";
    ASSERT_NE(picture.findChild("GoldBookmark"), nullptr);
    // Called a second time on purpose: a refresh that added its picture without looking for an
    // existing one would leave two children.
    reader().updateBookmarksAmount();
    EXPECT_EQ(picture.childCount(), 1U) << "one gold picture however often refreshed";

    tapBookmarkArea();
    EXPECT_EQ(dialogText().find("Оставьте закладку на этом шаге"), 0U) << dialogText();
    game.tapText("Да");
    ASSERT_TRUE(reader().bookmark().has_value());
    // The balance starts at 0 and stays there, so gold neither needs a bookmark in stock nor
    // drives the count below zero.
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 0);
    ASSERT_EQ(events.sent.size(), 1U);
    EXPECT_EQ(events.sent[0].parameters,
              (EventParameters{{"questName", "test1"}, {"step_history", "0"}}))
        << "no count with gold";
}

TEST_F(ReaderForksTest, AnEyePreviewShowsTheNextStepAloneAndGoingBackRestoresTheMoment) {
    setBalances(0, 1, 1);
    open("test1");
    choose("Прочитать записку Матвея");
    const std::optional<QuestForkPoint> forkBefore = reader().getLastForkPoint();
    // Drops whatever was sent on the way here, so the checks below see the preview's own event
    // first.
    events.sent.clear();
    game.wait(0.3);
    tapEyeOf("Взять ключ и спички");
    EXPECT_EQ(dialogTitle(), "Узнать будущее");
    EXPECT_FALSE(MQR::insideEyeVision()) << "nothing before yes";
    game.tapText("Да");

    EXPECT_TRUE(MQR::insideEyeVision());
    EXPECT_EQ(answerLabels(),
              std::vector<std::string>{std::string(ReaderTexts::EYE_BACK_BUTTON_TEXT)});
    // In a preview the two lists are deliberately out of step: the previewed step 2 joins the
    // steps, but no answer is recorded for it. Three steps stand against one answer, where a real
    // choice would give two.
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(reader().passedAnswers(), (std::vector<std::int32_t>{1}))
        << "the answer is not chosen";
    // The last loaded step stays the one the preview was started from, although step 2 is on
    // screen.
    EXPECT_EQ(reader().lastLoadedStep()->id, 1);
    EXPECT_EQ(reader().getLastForkPoint(), forkBefore) << "no fork point in a preview";
    EXPECT_TRUE(listedItems().empty()) << "the items panel is emptied";
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 0);
    EXPECT_EQ(game.text("EyesText"), "0");
    ASSERT_EQ(sentEvents(), std::vector<EventEnum>{EventEnum::eye_used});
    // Here step_history is the single id 1 and not the joined history 0,1; action is the number of
    // the answer looked at.
    EXPECT_EQ(
        events.sent[0].parameters,
        (EventParameters{
            {"questName", "test1"}, {"action", "1"}, {"step_history", "1"}, {"message", "1"}}));

    // No bookmark in events that have not happened.
    tapBookmarkArea();
    // One bookmark is still in the balance, so the refusal comes from the preview and not from a
    // lack of bookmarks.
    EXPECT_EQ(game.text("MessageText"), ReaderTexts::BOOKMARK_IN_PREVIEW_TOAST);
    EXPECT_FALSE(reader().bookmark().has_value());
    hideSettings();

    // The back button has an eye of its own, but nothing lies behind it: pressing it shows a toast
    // and the preview stays, so the back button can still be tapped next.
    reader().buttons()[0]->findChild("EyeImage")->get<Button>()->click();
    EXPECT_EQ(game.text("MessageText"), ReaderTexts::EYE_BACK_TOAST);
    game.tapText(ReaderTexts::EYE_BACK_BUTTON_TEXT);
    EXPECT_FALSE(MQR::insideEyeVision());
    // Going back removes the previewed step 2 from the history and leaves the answers as they
    // were, so the usual one answer fewer than steps holds again.
    EXPECT_EQ(reader().passedSteps(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(reader().passedAnswers(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(reader().currentItems().empty()) << "the previewed items are gone";
    EXPECT_NE(story().text.find(TEST1_STEP1_START), std::string::npos) << story().text;
    EXPECT_EQ(story().text.find("->"), std::string::npos) << "the label holds the step alone";
    EXPECT_EQ(answerLabels(), (std::vector<std::string>{"Взять ключ и спички",
                                                        "Прихватить ещё и вахтенный журнал"}));
    EXPECT_EQ(events.sent.size(), 1U) << "going back is free";
}

TEST_F(ReaderForksTest, APreviewOfAnEndStepCannotEndTheRunAndAnEndingLeavesThePreviewFirst) {
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_EYE, true);
    setBalances(0, 0, 0);
    resume("test1", "0,2,4,8,10", "2,3,1,2", {});
    EXPECT_FALSE(game.isActive("PanelEyesArea/EyesText"));
    EXPECT_NE(element("EyesImage").findChild("GoldEye"), nullptr);
    game.wait(0.3);
    tapEyeOf("Бежать с фонарём на скалы");
    // No dialog is confirmed here: with gold nothing is spent, and the tap opens the preview
    // directly.
    EXPECT_TRUE(MQR::insideEyeVision()) << "gold eyes preview at once";
    EXPECT_EQ(answerLabels(),
              std::vector<std::string>{std::string(ReaderTexts::EYE_BACK_BUTTON_TEXT)})
        << "the end step offers no way to end";
    EXPECT_EQ(reader().passedSteps().back(), 18);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 0);
    ASSERT_EQ(events.sent.size(), 1U);
    EXPECT_EQ(events.sent[0].parameters.find("message"), nullptr) << "no count with gold";

    // Called while step 18 is still being previewed. The preview has to be left before the state
    // is handed over, or a later resume would start on a step the player never chose.
    reader().endQuest(QuestEndState::PAUSED);
    ASSERT_EQ(endings.size(), 1U);
    EXPECT_EQ(endings[0].result, "PAUSED");
    EXPECT_EQ(endings[0].steps, (std::vector<std::int32_t>{0, 2, 4, 8, 10}))
        << "the previewed step is not handed back";
    EXPECT_FALSE(MQR::insideEyeVision());
}

TEST_F(ReaderForksTest, ASaveDuringAPreviewLeavesItFirst) {
    RecordingProgressRecords records;
    std::optional<Binding<QuestProgressRecords>> binding(std::in_place, records);
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_EYE, true);
    open("test1");
    game.wait(0.3);
    tapEyeOf("Прочитать записку Матвея");
    ASSERT_TRUE(MQR::insideEyeVision());
    GameControl::saveGameDataWithCondition();
    // Ends the recording before the checks, so the single entry below comes from the save made
    // during the preview.
    binding.reset();
    EXPECT_FALSE(MQR::insideEyeVision());
    ASSERT_EQ(records.stored.size(), 1U);
    // The previewed step 1 is absent: the record shows the run at step 0, the moment to which
    // leaving the preview returned it.
    EXPECT_EQ(records.stored[0],
              std::make_tuple(std::string("test1"), std::string("0"), std::string("")));
}

TEST_F(ReaderForksTest, TheEyeSeesNothingOnAFinalStepAndSpendsNothing) {
    setBalances(0, 0, 1);
    resume("test1", "0,2,4,8,10,18", "2,3,1,2,4", {});
    // The refusal below depends on standing on an end step, so the test stops if the history given
    // above no longer leads to one.
    ASSERT_TRUE(reader().isFinalStep());
    game.wait(0.3);
    tapEyeOf("[Закончить квест]");
    EXPECT_EQ(game.text("MessageText"), ReaderTexts::EYE_ON_FINAL_STEP_TOAST);
    EXPECT_FALSE(MQR::insideEyeVision());
    // The one eye held could have paid for a preview, so keeping it shows that the final step is
    // checked before anything is spent.
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 1);
    EXPECT_TRUE(events.sent.empty());
}

TEST_F(ReaderForksTest, WithoutEyesThreeAreSoldForEssenceOrEssenceIsOffered) {
    // One below the price of 90 for three eyes. As with bookmarks, the first tap offers essence,
    // and the 1 added below makes the balance just enough, ending at 90 - 90 = 0.
    setBalances(89, 0, 0);
    open("test1");
    game.wait(0.3);
    tapEyeOf("Прочитать записку Матвея");
    EXPECT_EQ(dialogTitle(), "Покупка эссенции");
    EXPECT_EQ(dialogText(),
              "У вас нет Всевидящего Ока в данный момент. Вы хотите купить "
              "приобрести 300 эссенций, чтобы потом получить Всевидящее Око?");
    game.tapText("Нет");

    GameControl::addMoney(1, false, "test");
    tapEyeOf("Прочитать записку Матвея");
    EXPECT_EQ(dialogTitle(), "Око не открывается");
    EXPECT_EQ(dialogText(),
              "У вас закончилось всевидящее око, Вы хотите приобрести 3 за 90 эссенций?");
    game.tapText("Да");
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 3);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 0);
    EXPECT_EQ(game.text("EyesText"), "3");
    EXPECT_EQ(game.text("MessageText"), "Вы купили 3 всевидящих ока!");
    EXPECT_FALSE(MQR::insideEyeVision()) << "buying previews nothing";
}

TEST_F(ReaderForksTest, EssenceBoughtInTheReaderIsAddedAndAnnounced) {
    setBalances(5, 0, 0);
    open("test1");
    // Calls the purchase handler directly, without a shop. The 100 is added to the 5 already held
    // and does not replace them.
    reader().onPurchaseComplete(100);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 105);
    EXPECT_EQ(game.text("MessageText"), "Вы купили 100 эссенций!");
}

// A plain TEST without the reader fixtures, because the case needs a game in which no reader scene
// has been opened.
TEST(ReaderInstanceTest, WithoutAReaderSceneTheInstanceIsMissing) {
    const HeadlessGame game;
    try {
        (void)MQR::instance();
        // Reached if instance() returns instead of throwing. FAIL leaves the test by a return, so
        // it does not end up in the catch below.
        FAIL() << "found a reader with no scene loaded";
    } catch (const GameError& error) {
        // Compares the characters of the two C strings; a plain equality check would compare their
        // addresses.
        EXPECT_STREQ(error.what(), "Can't find MQR in scene");
    }
}

}  // namespace
}  // namespace inkvale::test
