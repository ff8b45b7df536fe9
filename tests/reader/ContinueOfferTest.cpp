// The failing ending's offer to continue from the last fork point, and the essence the
// reader sells through the store.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameControlQuestRecords.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/PathProvider.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/Scenario.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ads/AdResult.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/analytics/ItemEvent.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/elements/Alignment.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "platform/purchases/ScriptedPurchaseService.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/QuestEndState.h"
#include "reader/MQR.h"
#include "shop/AdsControl.h"
#include "shop/EMPurchaser.h"
#include "shop/PartnerAdControl.h"
#include "ui/MessageControl.h"

namespace inkvale::test {
namespace {

using Ids = std::vector<std::int32_t>;
using Items = std::vector<ChangedItemObj>;
using Kind = RecordingItemAnalytics::Kind;

// Two quests of a scenario the catalogue does not list: a path without a choice into a
// failing end, and a fork with a failing and a successful end.
constexpr std::string_view OFFER_SCENARIO = "РАЗВИЛКИ";
// An end step without a success element counts as a failing end, so step 1 of both quests fails,
// while step 2 of the second quest succeeds. The first quest's only live step has a single answer,
// which is what leaves its run without a fork point.
constexpr std::string_view OFFER_QUESTS = R"(<quests>
  <quest name="тропа">
    <description>Одна дорога</description>
    <screens>
      <step id="0" end="false">
        <text><![CDATA[Тропа уходит в туман, и свернуть с неё некуда.]]></text>
        <answer id="1"><text>Идти дальше</text><goto>1</goto></answer>
      </step>
      <step id="1" end="true">
        <text><![CDATA[Трясина смыкается над головой.]]></text>
      </step>
    </screens>
  </quest>
  <quest name="развилка">
    <description>Два пути</description>
    <screens>
      <step id="0" end="false">
        <text><![CDATA[Дорога расходится у старого дуба.]]></text>
        <answer id="1"><text>Свернуть налево</text><goto>1</goto></answer>
        <answer id="2"><text>Свернуть направо</text><goto>2</goto></answer>
      </step>
      <step id="1" end="true">
        <text><![CDATA[Слева только обрыв.]]></text>
      </step>
      <step id="2" end="true">
        <text><![CDATA[Справа видна деревня.]]></text>
        <success>true</success>
      </step>
    </screens>
  </quest>
</quests>)";

// The label of the answer on an end step. Tapping it is what triggers the offer, or the ending
// when nothing can be offered.
constexpr std::string_view END_ANSWER = "[Закончить квест]";
// From step 10 of test1, the fog: a way on offered whatever is held, into a failing end
// (step 18).
constexpr std::string_view TO_THE_ROCKS = "Бежать с фонарём на скалы";
constexpr std::string_view DIALOG_BOX = "CanvasMiniQuest/CanvasDialogBox";
constexpr std::string_view DIALOG_YES =
    "CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Text";
constexpr std::string_view DIALOG_NO =
    "CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo/Text";
// A sibling of the yes button's label, shown or hidden independently of it, so tests check that it
// is active before they read its sprite.
constexpr std::string_view DIALOG_PICTURE =
    "CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Image";

// The essence offer as the player reads it.
std::string essenceOfferText(std::int32_t cost, std::string_view ending) {
    // The number decides the ending of the Russian noun, so the caller passes it in: "й" for 12,
    // 30 or 6, "ю" for 21, "и" for 2.
    return "Это проигрышная концовка. Вы хотите продолжить квест с последней развилки за "
           "<color=#22179e><b>" +
           std::to_string(cost) + "</b></color> эссенци" + std::string(ending) +
           "? (Внимание! Возврат к последней развилке не гарантирует наличие успешного исхода!)";
}
// Unlike the essence offer, this text names no price, so one constant serves whatever the fork
// point would have cost.
constexpr std::string_view AD_OFFER_TEXT =
    "Это проигрышная концовка. Вы хотите посмотреть рекламу, чтобы продолжить квест с "
    "последней развилки? (Внимание! Возврат к последней развилке не гарантирует наличие "
    "успешного исхода!)";
constexpr std::string_view AD_FAILED_TEXT =
    "При показе рекламы возникла ошибка. Пожалуйста, проверьте свое подключение к "
    "интернету, либо превышен дневной лимит.";

// A saved run of test1 that has passed `count` steps (at least 5), the last of them step 10:
// back and forth between the yard and the tower, then up to the lamp and the fog.
struct SavedRun {
    // Steps include the one on screen, while answers hold the choices between them, so answers is
    // one shorter: 6 steps go with 5 answers.
    Ids steps;
    Ids answers;
    [[nodiscard]] std::string stepsText() const { return joined(steps); }
    [[nodiscard]] std::string answersText() const { return joined(answers); }

    // Builds the comma-separated form that a resumed run is given, such as "0,1,2,4,8,10". The
    // comma goes in front of an id once the text has something in it, so there is none at either
    // end, and an empty list gives an empty string.
    static std::string joined(const Ids& ids) {
        std::string text;
        for (const std::int32_t id : ids) {
            text += (text.empty() ? "" : ",") + std::to_string(id);
        }
        return text;
    }
};

// Builds exactly the requested length in three parts: a start that fixes the parity, pairs of
// steps that fill up the middle, and the fixed climb 4, 8, 10. Below 5 the count is not honoured,
// because the start and the climb alone are already that long.
SavedRun runToTheFog(std::size_t count) {
    SavedRun run;
    // The filler adds two steps at a time, so the start has to settle odd or even. Going through
    // step 1 gives three steps for an even count, and going straight from 0 to 2 gives two for an
    // odd one.
    run.steps = count % 2 == 0 ? Ids{0, 1, 2} : Ids{0, 2};
    // The 3 reserves room for the closing 4, 8, 10. For 12 the size goes 3, 5, 7, 9 and stops
    // there, since 9 + 3 is 12. For 6 the start is already long enough and the loop does not run.
    while (run.steps.size() + 3 < count) {
        run.steps.insert(run.steps.end(), {4, 2});
    }
    run.steps.insert(run.steps.end(), {4, 8, 10});
    // The answer that leads from one step to the next in test1.
    const std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> answerTo{
        {{0, 1}, 1}, {{0, 2}, 2}, {{1, 2}, 1}, {{2, 4}, 3}, {{4, 2}, 2}, {{4, 8}, 1}, {{8, 10}, 2}};
    // Derives the answers from neighbouring steps, so the two lists cannot disagree. Steps
    // 0,1,2,4,8,10 give answers 1,1,3,1,2. A pair that the table lacks makes at() throw instead of
    // producing a wrong run.
    for (std::size_t i = 1; i < run.steps.size(); ++i) {
        run.answers.push_back(answerTo.at({run.steps[i - 1], run.steps[i]}));
    }
    return run;
}

// The reader with everything the offer reaches bound: test1 and test2 in the live
// catalogue, the balances reported to recorders and saved through a recorder, the device
// preferences in memory, the scripted advertising service behind the ads controls and the
// scripted store behind the purchaser.
class ContinueOfferTest : public ReaderForksTest {
protected:
    // The members, bindings included, are constructed before this body runs, so the catalogue,
    // advertising and purchaser calls below already find the recorders and the in-memory
    // preferences in place.
    ContinueOfferTest() {
        PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
        LiveScenarios scenarios;
        auto tests = std::make_unique<Scenario>(std::string(TEST_SCENARIO), 0);
        tests->addQuest(1, "test1", 0, false, {}, "", std::nullopt, std::nullopt, std::nullopt);
        tests->addQuest(2, "test2", 0, false, {}, "", std::nullopt, std::nullopt, std::nullopt);
        scenarios.push_back(std::move(tests));
        GameControl::updateScenarios(std::move(scenarios));

        // The offer scenario gets its text and the owners of its quests, but it is not among the
        // scenarios handed to the catalogue above. Its quests can therefore be opened, while a
        // look-up of their catalogue record fails, which the test of the fallback cost relies on.
        services.files.texts[std::string(OFFER_SCENARIO)] = std::string(OFFER_QUESTS);
        services.lookup.owners["тропа"] = std::string(OFFER_SCENARIO);
        services.lookup.owners["развилка"] = std::string(OFFER_SCENARIO);

        GameControl::setLoading(false);

        partner = std::make_unique<PartnerAdControl>(ads, false);
        AdsControl::setUp();

        // These are the two packs that the bookmark and eye dialogs ask for. They are put in the
        // store before the purchaser subscribes.
        store.addProduct("money1");
        store.addProduct("money2");
        EMPurchaser::subscribe();
    }

    // Returns a reference to the live catalogue record, so a change made through it, such as
    // marking the quest passed, is what the reader's cost calculation sees. A missing record
    // throws with its name, which is easier to trace than a null dereference.
    static Quest& questRecord(std::string_view name) {
        Quest* quest = GameControl::getQuestByName(name);
        if (quest == nullptr) {
            throw GameError("No catalogue record for " + std::string(name));
        }
        return *quest;
    }
    static std::int32_t money() { return GameControl::getValue(ValueTypeEnum::MONEY); }

    // A resumed run of test1 standing in the fog after `count` passed steps.
    void resumeInTheFog(std::size_t count, Items held = {}) {
        // The count is also the fork point's length, because the fog itself offers a real choice.
        // For a quest not yet passed it therefore sets the cost: 12 steps cost 12.
        const SavedRun run = runToTheFog(count);
        resume("test1", run.stepsText(), run.answersText(), std::move(held));
    }
    // The single answer of the end step on screen.
    void chooseTheEnd() {
        // Works for any end step, since they share the answer's label. It does not touch the
        // dialog that may follow, so the caller decides whether to accept, decline or expect an
        // ending at once.
        game.wait(0.3);
        game.tapText(END_ANSWER);
        game.frames(1);
    }
    // From the fog to the rocks, and the end step's answer.
    void failOnTheRocks() {
        choose(TO_THE_ROCKS);
        chooseTheEnd();
    }

    [[nodiscard]] bool dialogShown() const { return game.isActive(DIALOG_BOX); }
    [[nodiscard]] std::string yesLabel() const { return game.text(DIALOG_YES); }
    [[nodiscard]] std::string noLabel() const { return game.text(DIALOG_NO); }
    // The picture on the yes button, empty when it is hidden.
    [[nodiscard]] std::string picture() const {
        // Checks that the picture is active first, because a hidden image can still hold the
        // sprite of an earlier dialog.
        return game.isActive(DIALOG_PICTURE) ? element(DIALOG_PICTURE).get<Image>()->sprite : "";
    }
    [[nodiscard]] Alignment bodyAlignment() const {
        return element(DIALOG_TEXT).get<Text>()->alignment;
    }
    // Keeps the order of the endings, so comparing with a one-element list proves both the result
    // and that the run ended once.
    [[nodiscard]] std::vector<std::string> results() const {
        std::vector<std::string> names;
        for (const Ending& ending : endings) {
            names.push_back(ending.result);
        }
        return names;
    }
    // The essence changes reported with that context.
    [[nodiscard]] std::vector<ItemEvent> essence(Kind kind, std::string_view context) const {
        // The recorder keeps adding up events, so tests clear it just before the step they
        // examine. The filter on the item leaves out changes of other balances reported under the
        // same context.
        std::vector<ItemEvent> found;
        for (const ItemEvent& event : items.items(kind)) {
            if (event.context == context && event.itemId == "MONEY") {
                found.push_back(event);
            }
        }
        return found;
    }
    // Every condition of a purchase promotion at NotEnoughMoneyOnFork holds.
    static void promotionDue() {
        // The counter is set to the threshold itself, and the minimum version to the running one,
        // so both conditions hold at their boundary. Removing the two stored marks makes the
        // promotion count as not yet shown, so calling this again makes it due again after a
        // showing.
        PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, Settings::running().SHOW_AD_AFTER);
        Settings::running().LIST_OF_ALLOWED_PLACEMENTS = {"NotEnoughMoneyOnFork"};
        Settings::running().MIN_APP_VERSION_FOR_PROMO = AppInfo::versionNumber();
        PrefsControl::deleteLocalPlayerPref("NotEnoughMoneyOnFork");
        PrefsControl::deleteLocalPlayerPref("LAST_DAY_PROMO_SHOWN");
    }
    void videoReady(bool ready) { ads.setReady("rewardedVideo", ready); }

    // The recorders and services are declared ahead of the bindings that refer to them. Members
    // are destroyed in reverse order, so the bindings go first and do not outlive their targets.
    MemoryKeyValueStore localStore;
    RecordingItemAnalytics items;
    RecordingBeaconAnalytics beacon;
    RecordingGameSaver saver;
    GameControlQuestRecords records;
    ScriptedAdvertisingService ads;
    // Built from the advertising service declared just above, so it is destroyed before that
    // service.
    std::unique_ptr<PartnerAdControl> partner;
    ScriptedPurchaseService store;

    PrefsControl::LocalStoreBinding localStoreBinding{localStore};
    Binding<ItemAnalytics> itemsBinding{items};
    Binding<BeaconAnalytics> beaconBinding{beacon};
    Binding<GameSaver> saverBinding{saver};
    Binding<QuestProgressRecords> recordsBinding{records};
    Binding<PurchaseService> storeBinding{store};
};

// --- The cost and the essence offer -------------------------------------------------

TEST_F(ContinueOfferTest, TheCostFollowsTheForkPointUpTo30Or2ForAPassedQuestAndTheOfferNamesIt) {
    // The cost is the number of steps up to the fork, capped at 30, or 2 once the quest is passed:
    // 45 steps cost 30, or 2 if passed. The lengths also cover the three noun endings.
    const struct {
        std::size_t forkSteps;
        bool questPassed;
        std::int32_t cost;
        const char* ending;
    } table[] = {
        {12, false, 12, "й"}, {45, false, 30, "й"}, {30, false, 30, "й"},
        {21, false, 21, "ю"}, {12, true, 2, "и"},   {45, true, 2, "и"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.forkSteps) + (row.questPassed ? " passed" : ""));
        questRecord("test1").setIsPassed(row.questPassed);
        // A balance of 30 covers the dearest row exactly, so the essence offer appears in all of
        // them and having just the price counts as enough.
        setBalances(30, 0, 0);
        // The fixture's list of endings grows across the rows, so each row compares with the count
        // it started from.
        const std::size_t before = endings.size();
        resumeInTheFog(row.forkSteps);
        ASSERT_TRUE(reader().getLastForkPoint().has_value());
        ASSERT_EQ(reader().getLastForkPoint()->passedStepIds().size(), row.forkSteps);
        failOnTheRocks();

        EXPECT_EQ(reader().continuationCost(), row.cost);
        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialogTitle(), "Неудачный поворот");
        EXPECT_EQ(dialogText(), essenceOfferText(row.cost, row.ending));
        EXPECT_EQ(yesLabel(), "Продолжить");
        EXPECT_EQ(noLabel(), "Нет");
        EXPECT_EQ(picture(), MessageControl::MONEY_IMAGE);
        EXPECT_EQ(bodyAlignment(), Alignment::UpperCenter) << "centred";
        EXPECT_EQ(endings.size(), before) << "the end step waits for the answer";
        EXPECT_EQ(reader().lastLoadedStep()->id, 18);

        game.tapText("Нет");
        ASSERT_EQ(endings.size(), before + 1);
        EXPECT_EQ(endings.back().result, "FAILED");
        EXPECT_TRUE(endings.back().items.empty());
        EXPECT_EQ(money(), 30) << "declining is free";
        EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
    }
}

// The fork is on the quest's first screen, so counting steps would give 1. A cost of 2 therefore
// shows the fallback for a missing record and not the step count.
TEST_F(ContinueOfferTest, AQuestMissingFromTheCatalogueCosts2AndTheFailureIsReported) {
    setBalances(5, 0, 0);
    open("развилка");
    ASSERT_TRUE(reader().getLastForkPoint().has_value());
    choose("Свернуть налево");
    // Both recorders are emptied after the quest is opened and the answer chosen, so what is found
    // below comes from the cost calculation alone.
    SimpleLogger::defaultErrorReports().clear();
    log.clear();
    EXPECT_EQ(reader().continuationCost(), 2);
    bool reported = false;
    for (const auto& report : SimpleLogger::defaultErrorReports().reports()) {
        // A report may lack a message, so it is searched for and tested before use. Any matching
        // report will do, whatever its place in the list.
        const auto message = report.parameters.find("message");
        reported = reported || (report.eventName == "error" && message != report.parameters.end() &&
                                message->second == "Error during determining cost");
    }
    EXPECT_TRUE(reported) << "the report of the failed look-up";
    // Has to stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(log.errorLines().empty());
    EXPECT_TRUE(log.errorLines().back().starts_with("Error during determining cost"))
        << log.errorLines().back();

    chooseTheEnd();
    EXPECT_EQ(dialogText(), essenceOfferText(2, "и"));
}

TEST_F(ContinueOfferTest, AFailingEndWithoutAnyRealChoiceOnThisScreenEndsFailedAtOnce) {
    // Plenty of essence and a ready video make both ways of continuing available, so the immediate
    // end can only come from the missing fork point.
    setBalances(100, 0, 0);
    videoReady(true);
    open("тропа");
    EXPECT_FALSE(reader().getLastForkPoint().has_value()) << "one way on is no choice";
    choose("Идти дальше");
    ASSERT_TRUE(reader().isFinalStep());
    chooseTheEnd();
    EXPECT_EQ(results(), std::vector<std::string>{"FAILED"}) << "however rich the player is";
    EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
    EXPECT_EQ(money(), 100);
    EXPECT_TRUE(ads.shows().empty());
}

TEST_F(ContinueOfferTest, ContinuingForEssenceRestoresTheForkPointChargesItAndTheRunGoesOn) {
    // Without kerosene the fog offers three ways on, all in sight.
    const Items held{{"Спички", 4}, {"Вахтенный журнал", 1}};
    // Twelve pays for two returns of 6: the first leaves 6, which is still enough for the second
    // failing end to make the same offer.
    setBalances(12, 0, 0);
    resumeInTheFog(6, held);
    ASSERT_EQ(reader().getLastForkPoint()->passedSteps, "0,1,2,4,8,10");
    failOnTheRocks();
    ASSERT_EQ(reader().passedSteps().back(), 18);
    ASSERT_EQ(dialogText(), essenceOfferText(6, "й"));
    // Emptied after the offer is on screen, so the events checked below belong to the acceptance
    // and not to setting the balances or resuming.
    items.clear();
    events.sent.clear();
    const std::size_t savesBefore = saver.count();

    game.tapText("Продолжить");
    EXPECT_TRUE(endings.empty());
    // Step 18 and the answer that led to it are gone, so the run is exactly what it was at the
    // fork, with 6 steps and 5 answers.
    EXPECT_EQ(reader().passedSteps(), (Ids{0, 1, 2, 4, 8, 10}));
    EXPECT_EQ(reader().passedAnswers(), (Ids{1, 1, 3, 1, 2}));
    EXPECT_EQ(reader().currentItems(), held) << "the items of the fork's moment";
    EXPECT_EQ(reader().lastLoadedStep()->id, 10);
    EXPECT_EQ(answerLabels(),
              (std::vector<std::string>{"Бить в колокол, как учил Матвей",
                                        "Ждать, пока туман рассеется", std::string(TO_THE_ROCKS)}));
    EXPECT_EQ(money(), 6);
    const std::vector<ItemEvent> spent = essence(Kind::ItemSpent, "LoadLastFork");
    ASSERT_EQ(spent.size(), 1U);
    EXPECT_EQ(spent[0].amount, 6);
    EXPECT_EQ(spent[0].balance, 6);
    EXPECT_EQ(spent[0].level, std::optional<std::string>("test1"));
    EXPECT_EQ(spent[0].transactionId, std::nullopt);
    EXPECT_EQ(saver.count(), savesBefore) << "charged without saving at once";
    ASSERT_EQ(events.sent.size(), 1U);
    EXPECT_EQ(events.sent[0].event, EventEnum::load_last_fork);
    EXPECT_EQ(events.sent[0].parameters, (EventParameters{{"questName", "test1"}, {"money", "6"}}));

    // The run goes on from the fork, and its next failing end offers again.
    failOnTheRocks();
    ASSERT_TRUE(endings.empty());
    EXPECT_EQ(dialogText(), essenceOfferText(6, "й"));
    game.tapText("Нет");
    EXPECT_EQ(results(), std::vector<std::string>{"FAILED"});
    // Step 18 appears once although it was reached twice, because the first visit was dropped on
    // the return to the fork.
    EXPECT_EQ(endings[0].steps, (Ids{0, 1, 2, 4, 8, 10, 18}));
    EXPECT_EQ(money(), 6);
}

// --- The rewarded video -------------------------------------------------------------

TEST_F(ContinueOfferTest, ShortOfEssenceTheVideoIsOfferedOnlyForACostUpTo10WithAVideoReady) {
    // The quest is not passed, so the cost is the fork point's number of passed steps.
    const struct {
        // All the costs are above the balance of 5, so the essence offer is out of reach in every
        // row. Costs 10 and 11 stand on either side of the video limit, and the last row has an
        // acceptable cost but no video. No promotion is set up, so the rows without an offer end
        // at once.
        std::size_t cost;
        bool ready;
        bool offered;
    } table[] = {
        {8, true, true}, {10, true, true}, {11, true, false}, {12, true, false}, {8, false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.cost) + (row.ready ? " ready" : " not ready"));
        setBalances(5, 0, 0);
        videoReady(row.ready);
        const std::size_t before = endings.size();
        resumeInTheFog(row.cost);
        failOnTheRocks();
        if (row.offered) {
            ASSERT_EQ(endings.size(), before);
            ASSERT_TRUE(dialogShown());
            EXPECT_EQ(dialogTitle(), "Неудачный поворот");
            EXPECT_EQ(dialogText(), AD_OFFER_TEXT);
            EXPECT_EQ(yesLabel(), "Посмотреть");
            EXPECT_EQ(noLabel(), "Нет");
            EXPECT_EQ(picture(), MessageControl::TIME_IMAGE);
            EXPECT_EQ(bodyAlignment(), Alignment::UpperCenter);
            game.tapText("Нет");
        }
        ASSERT_EQ(endings.size(), before + 1);
        EXPECT_EQ(endings.back().result, "FAILED");
        EXPECT_TRUE(ads.shows().empty()) << "no video without a yes";
        EXPECT_EQ(money(), 5);
    }
}

TEST_F(ContinueOfferTest, AWatchedVideoGoesBackToTheForkPointForFreeEvenDuringTheVideoPause) {
    setBalances(5, 0, 0);
    videoReady(true);
    // A video was just watched: only a forced show gets another one now.
    PrefsControl::savePlayerPref(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME,
                                 LocalDateTimeText::format(AdsControl::now()));
    ASSERT_FALSE(AdsControl::rewardedAdIsAllowed(false));
    resumeInTheFog(8);
    // Copied before the failing step is taken, to compare with the run after the return.
    const Ids forkSteps = reader().getLastForkPoint()->passedStepIds();
    failOnTheRocks();
    ASSERT_EQ(dialogText(), AD_OFFER_TEXT);
    events.sent.clear();
    // The result has to be waiting before the tap, because the scripted service answers the show
    // with it straight away and the checks follow immediately.
    ads.queueResult(AdResult::Finished);

    game.tapText("Посмотреть");
    EXPECT_EQ(ads.shows(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(endings.empty());
    EXPECT_EQ(reader().passedSteps(), forkSteps);
    EXPECT_EQ(reader().lastLoadedStep()->id, 10);
    EXPECT_EQ(money(), 5) << "paid by watching";
    EXPECT_TRUE(essence(Kind::ItemSpent, "LoadLastFork").empty());
    EXPECT_TRUE(events.sent.empty()) << "a free return is not a paid one";
}

TEST_F(ContinueOfferTest, AFailedVideoShowsTheErrorBoxAndItsConfirmationEndsFailed) {
    setBalances(5, 0, 0);
    videoReady(true);
    resumeInTheFog(8);
    failOnTheRocks();
    ads.queueResult(AdResult::Failed);
    game.tapText("Посмотреть");
    EXPECT_EQ(ads.shows(), std::vector<std::string>{"rewardedVideo"});
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), "Ошибка");
    EXPECT_EQ(dialogText(), AD_FAILED_TEXT);
    EXPECT_EQ(yesLabel(), "Ok");
    // The failed video does not end the run by itself. The end step stays loaded behind the box,
    // and confirming the box is what reports the ending.
    EXPECT_TRUE(endings.empty()) << "the box waits for its confirmation";
    EXPECT_EQ(reader().lastLoadedStep()->id, 18);

    game.tapText("Ok");
    EXPECT_EQ(results(), std::vector<std::string>{"FAILED"});
    EXPECT_EQ(money(), 5);
}

// --- The promotion and essence bought during the offer ------------------------------

TEST_F(ContinueOfferTest, AboveTheVideoLimitADuePromotionIsShownAndTheEndStepStays) {
    // A finished or skipped promotion leaves the player on the end step, while a failed one ends
    // the run.
    const struct {
        AdResult result;
        bool endsFailed;
    } table[] = {{AdResult::Finished, false}, {AdResult::Skipped, false}, {AdResult::Failed, true}};
    for (const auto& row : table) {
        SCOPED_TRACE(toString(row.result));
        setBalances(5, 0, 0);
        videoReady(true);
        // Needed in every row, because showing the promotion in one row marks it as shown today
        // and would keep it from the next.
        promotionDue();
        const std::size_t shows = ads.shows().size();
        const std::size_t before = endings.size();
        resumeInTheFog(12);
        // Queued before the run fails, since the promotion starts from the end answer itself with
        // no dialog to confirm. The cost of 12 is above the limit of 10, so the ready video is
        // passed over.
        ads.queueResult(row.result);
        failOnTheRocks();
        ASSERT_EQ(ads.shows().size(), shows + 1);
        EXPECT_EQ(ads.shows().back(), "NotEnoughMoneyOnFork");
        if (row.endsFailed) {
            ASSERT_EQ(endings.size(), before + 1);
            EXPECT_EQ(endings.back().result, "FAILED");
            // The run has ended here, so there is no end step left to check or answer again.
            continue;
        }
        EXPECT_EQ(endings.size(), before);
        ASSERT_TRUE(game.host().scenes().isLoaded("QuestScene"));
        EXPECT_EQ(reader().lastLoadedStep()->id, 18);
        EXPECT_EQ(answerLabels(), std::vector<std::string>{std::string(END_ANSWER)});
        EXPECT_FALSE(dialogShown());

        // The same answer offers again; the promotion was shown today, so the run ends.
        chooseTheEnd();
        EXPECT_EQ(ads.shows().size(), shows + 1);
        ASSERT_EQ(endings.size(), before + 1);
        EXPECT_EQ(endings.back().result, "FAILED");
    }
}

TEST_F(ContinueOfferTest, EssenceBoughtDuringTheOfferIsCreditedAndSavedAndTheOfferComesBack) {
    setBalances(5, 0, 0);
    promotionDue();
    resumeInTheFog(12);
    failOnTheRocks();
    // No result was queued, so the promotion stays open and the run neither ends nor goes back.
    // The purchase below arrives in exactly that state.
    ASSERT_EQ(ads.pending(), std::optional<std::string>("NotEnoughMoneyOnFork"));
    ASSERT_TRUE(endings.empty());
    items.clear();
    const std::size_t savesBefore = saver.count();

    // The promotion sells essence; its completion arrives while the end step is on screen.
    reader().callbackOnCompletePurchase(100);
    EXPECT_EQ(money(), 105);
    const std::vector<ItemEvent> bought = essence(Kind::ItemAcquired, "InQuestPurchase");
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0].amount, 100);
    EXPECT_EQ(bought[0].level, std::optional<std::string>("test1"));
    EXPECT_EQ(bought[0].transactionId, std::nullopt);
    EXPECT_EQ(saver.count(), savesBefore + 1) << "saved at once";
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), "Неудачный поворот");
    EXPECT_EQ(dialogText(), essenceOfferText(12, "й")) << "now affordable";

    game.tapText("Продолжить");
    EXPECT_EQ(money(), 93);
    EXPECT_EQ(reader().lastLoadedStep()->id, 10);
    EXPECT_EQ(reader().passedSteps().size(), 12U);
    EXPECT_TRUE(endings.empty());
}

// --- Essence bought from the bookmark and eye dialogs -------------------------------

TEST_F(ContinueOfferTest, TheEssenceOfferOfTheBookmarkAndEyeDialogsBuysItsPackFromTheStore) {
    // The balances lead each dialog to offer a purchase, and the products differ, so a mix-up of
    // the packs would show. The bookmark row goes from 79 to 179 and the eye row from 89 to 389.
    const struct {
        const char* dialog;
        std::int32_t essence;
        const char* product;
        std::int32_t amount;
    } table[] = {{"bookmark", 79, "money1", 100}, {"eye", 89, "money2", 300}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.dialog);
        setBalances(row.essence, 0, 0);
        open("test1");
        const std::size_t requests = store.purchaseRequests().size();
        // Wrapped in a string_view so that the characters are compared; two plain pointers would
        // compare addresses.
        if (std::string_view(row.dialog) == "bookmark") {
            tapBookmarkArea();
        } else {
            game.wait(0.3);
            tapEyeOf("Прочитать записку Матвея");
        }
        ASSERT_EQ(dialogTitle(), "Покупка эссенции");
        game.tapText("Да");
        ASSERT_EQ(store.purchaseRequests().size(), requests + 1);
        EXPECT_EQ(store.purchaseRequests().back(), row.product);
        EXPECT_EQ(money(), row.essence) << "nothing before the store answers";
        items.clear();
        const std::size_t savesBefore = saver.count();

        // The store holds the request until this call, which separates the request from the
        // credit: the balance is unchanged before it and raised after it.
        store.completeWaiting();
        EXPECT_EQ(money(), row.essence + row.amount);
        EXPECT_EQ(game.text("MessageText"),
                  "Вы купили " + std::to_string(row.amount) + " эссенций!");
        const std::vector<ItemEvent> bought = essence(Kind::ItemAcquired, "InQuestPurchase");
        ASSERT_EQ(bought.size(), 1U);
        EXPECT_EQ(bought[0].amount, row.amount);
        EXPECT_EQ(bought[0].level, std::optional<std::string>("test1"));
        // Asks for at least one more save and does not fix the number.
        EXPECT_GT(saver.count(), savesBefore) << "a purchase is saved at once";
        EXPECT_FALSE(reader().bookmark().has_value()) << "essence only; nothing placed";
        EXPECT_FALSE(MQR::insideEyeVision());
        // Closes the run so that the next row opens the quest afresh, with its own balance and
        // dialog.
        reader().endQuest(QuestEndState::PAUSED);
    }
}

}  // namespace
}  // namespace inkvale::test
