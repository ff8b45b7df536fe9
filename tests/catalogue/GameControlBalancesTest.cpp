/*
 * Checks how the game's balances change, what each change reports and where it is shown. A test
 * puts a balance at a start value, calls an add or load method of GameControl, and then reads the
 * result from getValue, from the recorded analytics, from the save writer or from labels in loaded
 * scenes. Two states steer the outcome: the loading flag, which silences reports of gains and
 * spends, and ownership of a gold variant, which freezes its balance. The order of setup matters
 * for that reason, as a balance has to be filled before its gold variant is owned.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BalancesTest.h"
#include "catalogue/GameControl.h"
#include "catalogue/Timer.h"
#include "catalogue/ValueTypeEnum.h"

namespace inkvale::test {
namespace {

using Kind = RecordingItemAnalytics::Kind;

class GameControlBalancesTest : public BalancesTest {};

// The bottle of 5 limits gains, not the balance itself. 4 + 3 stops at 5, while 10 + 1 stays at 10
// and is not cut down to 5. With the limit ignored, 5 + 2 gives 7.
TEST_F(GameControlBalancesTest, InkGainsStopAtTheBottleUnlessTheLimitIsIgnored) {
    struct Case {
        std::int32_t start;
        std::int32_t number;
        bool ignoreLimit;
        std::int32_t expected;
    };
    const std::vector<Case> cases{
        {4, 3, false, 5},                     // fills up to the bottle
        {10, 1, false, 10},                   // above the bottle from loading: the gain is dropped
        {10, -1, false, 9},                   // a spend always counts
        {5, 0, false, 5},   {5, 2, true, 7},  // given back past the bottle
        {1, -2, false, -1},                   // no lower bound here: callers check first
        {0, 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.number));
        // Goes through loadInk, which has no limit; that is how a case can start at 10.
        setInk(c.start);
        GameControl::addInk(c.number, c.ignoreLimit, "Test");
        EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), c.expected);
        // The timer follows the balance, and a bottle above its limit counts as full too: after 10
        // - 1 the 9 left still exceed 5.
        EXPECT_EQ(Timer::limitReached(), c.expected >= BOTTLE);
    }
}

TEST_F(GameControlBalancesTest, GoldInkIgnoresEveryChangeAndReportsNothing) {
    // Has to come before the gold ink is owned, because loading ink with it leaves the balance at
    // zero.
    setInk(3);
    ownGold(PrefsEnum::GOLD_INK);
    GameControl::addInk(-1, false, "QuestStartPayment");
    // Ignoring the bottle limit does not get round the gold variant.
    GameControl::addInk(4, true, "ErrorInQuest");
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 3);
    EXPECT_TRUE(items.events().empty());
}

TEST_F(GameControlBalancesTest, AFullBottleHoldsTheCountdownAndASpendRestartsItAtTheFullInterval) {
    loadScene("ScenarioScene");
    // One below the bottle, so the next single gain fills it.
    setInk(4);
    // Must be set before the bottle fills up, as the timer ignores new values from then on.
    Timer::setSecondsLeft(300.0F);
    GameControl::addInk(1, false, "Test");
    EXPECT_TRUE(Timer::limitReached());
    // Filling the bottle drops the 300 seconds that were left and puts the countdown back to the
    // full 1800.
    EXPECT_EQ(Timer::secondsLeft(), static_cast<float>(RELOAD));
    EXPECT_EQ(label("ScenarioScene", "TimerText"), "");
    Timer::setSecondsLeft(10.0F);  // ignored while full
    EXPECT_EQ(Timer::secondsLeft(), static_cast<float>(RELOAD));

    GameControl::addInk(-1, false, "QuestStartPayment");
    EXPECT_FALSE(Timer::limitReached());
    // The spend opens the bottle again, and waiting starts at 1800, neither at the old 300 nor at
    // the ignored 10.
    EXPECT_EQ(Timer::getSecondsLeftInt(), RELOAD);
}

// 20 - 30 gives -10; callers have to check the price themselves. Only the second call asks for a
// save, hence one save in all.
TEST_F(GameControlBalancesTest, EssenceHasNoLowerBoundAndCanTriggerASave) {
    GameControl::addMoney(20, false, "Award");
    GameControl::addMoney(-30, true, "QuestBuy");
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), -10);
    EXPECT_EQ(saver.count(), 1U);
}

// Both balances are filled first, since owning the gold variants blocks gains as well as spends.
TEST_F(GameControlBalancesTest, GoldEyesAndBookmarksIgnoreChanges) {
    GameControl::addEyes(2, "Shop");
    GameControl::addBookmark(3, "Shop");
    ownGold(PrefsEnum::GOLD_EYE);
    ownGold(PrefsEnum::GOLD_BOOKMARK);
    // Drops the reports of the two gains, so the check at the end sees only what the spends sent.
    items.clear();
    GameControl::addEyes(-1, "EyeUsed");
    GameControl::addBookmark(-1, "BookmarkUsed");
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 2);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 3);
    EXPECT_TRUE(items.events().empty());
}

// The loading flag is off here, so the silence belongs to the score and is not an effect of
// loading.
TEST_F(GameControlBalancesTest, ScoreAddsUpAndIsNeverReported) {
    loadScene("ScenarioScene");
    GameControl::loadScore(100);
    GameControl::addScore(25);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::SCORE), 125);
    EXPECT_EQ(label("ScenarioScene", "ScoreText"), "125");
    EXPECT_TRUE(items.events().empty());
    EXPECT_TRUE(beacon.events().empty());
}

TEST_F(GameControlBalancesTest, AValueOutsideTheEnumIsRefused) {
    EXPECT_EQ(gameErrorOf([] { (void)GameControl::getValue(static_cast<ValueTypeEnum>(9)); }),
              "Undefined value type: ValueTypeEnum(9)");
}

// The save loader restores the balances while the main screen is still loading.
class GameControlLoadTest : public BalancesTest {
protected:
    // Runs after the base constructor, which switches loading off, and so has the last word.
    GameControlLoadTest() { GameControl::setLoading(true); }
};

// The two gains come first to show that loading replaces a balance: ink ends at 12, not 14, and
// essence at 40, not 47.
TEST_F(GameControlLoadTest, LoadingRestoresEveryBalanceWithoutReportingIt) {
    GameControl::addInk(2, false, "Test");
    GameControl::addMoney(7, false, "Test");
    GameControl::loadInk(12);
    GameControl::loadMoney(40);
    GameControl::loadEyes(3);
    GameControl::loadBookmarks(4);
    GameControl::loadScore(900);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 12);  // above the bottle of 5
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 40);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 3);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 4);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::SCORE), 900);
    EXPECT_TRUE(items.events().empty());
    EXPECT_TRUE(beacon.events().empty());
    EXPECT_EQ(saver.count(), 0U);
}

// Unlike the tests that own gold later, this one owns it before loading, so the saved amounts are
// never taken over.
TEST_F(GameControlLoadTest, LoadingWithGoldVariantsKeepsZero) {
    ownGold(PrefsEnum::GOLD_INK);
    ownGold(PrefsEnum::GOLD_EYE);
    ownGold(PrefsEnum::GOLD_BOOKMARK);
    GameControl::loadInk(4);
    GameControl::loadEyes(3);
    GameControl::loadBookmarks(2);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 0);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 0);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 0);
}

// With the loading flag off, loadEyes sends one event with the context "loading" and loadBookmarks
// sends none. The exact count of 1 covers both.
TEST_F(GameControlBalancesTest, LoadedBookmarksAreNotReportedEvenAfterLoading) {
    GameControl::loadBookmarks(6);
    GameControl::loadEyes(2);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::BOOKMARKS), 6);
    ASSERT_EQ(items.events().size(), 1U);
    EXPECT_EQ(items.events()[0].item.itemId, "EYES");
    EXPECT_EQ(items.events()[0].item.context, "loading");
}

TEST_F(GameControlBalancesTest, BoughtQuestsAreACopiedListWithExactLookups) {
    std::vector<std::string> saved{"Дюны", "Колодец"};
    GameControl::loadBoughtQuests(saved);
    // Added after the load to show that the list was copied: this title must not turn up below.
    saved.emplace_back("Темнота");
    // A save without a list leaves the quests already held in place.
    GameControl::loadBoughtQuests(std::nullopt);
    GameControl::addBoughtQuest("Дюны");
    // Two loaded titles plus one added. A repeated title is kept, so this counts entries, not
    // distinct quests.
    EXPECT_EQ(GameControl::getBoughtQuestsCount(), 3);
    EXPECT_EQ(GameControl::getBoughtQuestsAsArray(),
              (std::vector<std::string>{"Дюны", "Колодец", "Дюны"}));
    EXPECT_TRUE(GameControl::isQuestAlreadyBought("Колодец"));
    EXPECT_FALSE(GameControl::isQuestAlreadyBought("Темнота"));
    // Lookups respect case.
    EXPECT_FALSE(GameControl::isQuestAlreadyBought("колодец"));
}

TEST_F(GameControlBalancesTest, TheUserIdIsKept) {
    EXPECT_EQ(GameControl::getUserId(), "");
    GameControl::loadUserId("u-4411");
    EXPECT_EQ(GameControl::getUserId(), "u-4411");
}

// --- Reports ------------------------------------------------------------------------------

class GameControlReportTest : public BalancesTest {
protected:
    // Makes analytics the one active log type, so that the exact line comparisons below are not
    // disturbed by others.
    GameControlReportTest() { SimpleLogger::activeLogs() = {LogType::ANALYTICS}; }

    [[nodiscard]] std::vector<std::string> analyticsLines() const { return log.infoLines(); }
};

TEST_F(GameControlReportTest, ASpendIsLoggedAndReportedWithTheBalanceAfterIt) {
    setInk(3);
    // setInk forgets the recorded events but not the log, which has to be cleared separately.
    log.clear();
    GameControl::addInk(-1, false, "QuestStartPayment", std::string("Пролог"));
    // The amount is logged without its sign and the total is the balance after the spend: 3 - 1 =
    // 2. A missing transaction id is printed as an empty text, while the event holds no value at
    // all.
    EXPECT_EQ(analyticsLines(),
              (std::vector<std::string>{
                  "Sending item spent events with data: valueType=INK, acquisitionType=Soft, "
                  "itemType=Resource, number=1, total=2, context=QuestStartPayment, "
                  "level=Пролог, transactionId="}));
    ASSERT_EQ(items.events().size(), 1U);
    const auto& event = items.events()[0];
    EXPECT_EQ(event.kind, Kind::ItemSpent);
    EXPECT_EQ(event.item, (ItemEvent{AcquisitionType::Soft, "QuestStartPayment", 1, "INK", 2,
                                     "Resource", std::string("Пролог"), std::nullopt}));
    // Ink goes to the item service alone.
    EXPECT_TRUE(beacon.events().empty());
}

// The last argument tells free essence from paid: false gives Premium, true gives Soft. The
// balance runs 0 + 50 = 50, then 50 - 30 = 20, and the spend is reported as a positive 30 because
// the event kind already carries the direction.
TEST_F(GameControlReportTest, EssenceIsReportedToBothServicesAsPaidOrFree) {
    GameControl::addMoney(50, false, "Purchase", std::nullopt, std::string("6391"), false);
    GameControl::addMoney(-30, false, "QuestBuy", std::string("Дюны"), std::string("6392"), true);

    ASSERT_EQ(items.events().size(), 2U);
    EXPECT_EQ(items.events()[0].kind, Kind::ItemAcquired);
    EXPECT_EQ(items.events()[0].item,
              (ItemEvent{AcquisitionType::Premium, "Purchase", 50, "MONEY", 50, "Currency",
                         std::nullopt, std::string("6391")}));
    EXPECT_EQ(items.events()[1].kind, Kind::ItemSpent);
    EXPECT_EQ(items.events()[1].item,
              (ItemEvent{AcquisitionType::Soft, "QuestBuy", 30, "MONEY", 20, "Currency",
                         std::string("Дюны"), std::string("6392")}));
    ASSERT_EQ(beacon.events().size(), 2U);
    EXPECT_EQ(beacon.events()[0].name, BeaconAnalytics::EARN_VIRTUAL_CURRENCY);
    EXPECT_EQ(beacon.events()[1].name, BeaconAnalytics::SPEND_VIRTUAL_CURRENCY);
    ASSERT_EQ(analyticsLines().size(), 2U);
    // rfind with position 0 matches only at the start, so this is a prefix check; the rest of the
    // line is left open.
    EXPECT_EQ(analyticsLines()[0].rfind("Sending item acquired events with data: valueType=MONEY, "
                                        "acquisitionType=Premium, itemType=Currency, number=50, "
                                        "total=50, context=Purchase",
                                        0),
              0U);
}

TEST_F(GameControlReportTest, EyesAndBookmarksAreReportedAsResources) {
    GameControl::addEyes(2, "Shop");
    GameControl::addBookmark(-1, "BookmarkUsed");
    ASSERT_EQ(items.events().size(), 2U);
    EXPECT_EQ(items.events()[0].item.itemId, "EYES");
    EXPECT_EQ(items.events()[0].item.itemType, "Resource");
    EXPECT_EQ(items.events()[1].kind, Kind::ItemSpent);
    EXPECT_EQ(items.events()[1].item.itemId, "BOOKMARKS");
    // Bookmarks have no lower bound either: 0 - 1 is reported as -1.
    EXPECT_EQ(items.events()[1].item.balance, -1);
}

// Two separate reasons for silence: the first call changes nothing although loading is over, the
// later ones change something while loading is on.
TEST_F(GameControlReportTest, NothingIsReportedForAZeroChangeOrWhileLoading) {
    GameControl::addMoney(0, false, "Nothing");
    GameControl::setLoading(true);
    GameControl::addMoney(15, false, "Test");
    GameControl::addInk(1, false, "Test");
    EXPECT_TRUE(items.events().empty());
    EXPECT_TRUE(beacon.events().empty());
    EXPECT_TRUE(analyticsLines().empty());
    // Shows that the change itself went through and only its report was held back.
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 15);
}

TEST_F(GameControlReportTest, AFailedReportIsLoggedAndTheChangeStays) {
    // Set before the gain, so that the report of this very change fails.
    items.failWith(std::string("service down"));
    GameControl::addEyes(4, "Shop");
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::EYES), 4);
    ASSERT_EQ(reports().reports().size(), 1U);
    // The logged error repeats the data of the lost event, which allows it to be traced later.
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Error during sending analytics for data: valueType=EYES, acquisitionType=Soft, "
              "itemType=Resource, number=4, total=4, context=Shop, level=, transactionId=");
}

// --- Counters -----------------------------------------------------------------------------

TEST_F(GameControlBalancesTest, CountersAreWrittenInEveryOpenSceneThatShowsThem) {
    // The three scenes stay loaded side by side, and one change has to reach the labels in each of
    // them.
    loadScene("ScenarioScene");
    loadScene("QuestScene");
    loadScene("ShopScene");
    // 2 + 1 stays below the bottle, so the gain counts in full and the label reads "3/5", balance
    // over bottle size.
    setInk(2);
    GameControl::addInk(1, false, "Test");
    GameControl::addMoney(35, false, "Test");
    GameControl::addEyes(3, "Test");
    GameControl::addBookmark(2, "Test");
    EXPECT_EQ(label("ScenarioScene", "IncText"), "3/5");
    EXPECT_EQ(label("ScenarioScene", "MoneyText"), "x 35");
    EXPECT_EQ(label("ShopScene", "ShopMoneyText"), "x 35");
    EXPECT_EQ(label("ScenarioScene", "EyesText"), "3");
    EXPECT_EQ(label("QuestScene", "EyesText"), "3");
    EXPECT_EQ(label("ScenarioScene", "BookmarksText"), "2");
    EXPECT_EQ(label("QuestScene", "BookmarksText"), "2");
}

TEST_F(GameControlBalancesTest, WithoutTheCountersTheBalancesStillChange) {
    loadScene("QuestScene");  // the reader alone: no ink, essence or score counter
    GameControl::addInk(2, false, "Test");
    GameControl::addMoney(5, false, "Test");
    GameControl::addScore(25);
    // Loading writes the counter too, and the reader scene does have one for bookmarks.
    GameControl::loadBookmarks(1);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 2);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 5);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::SCORE), 25);
    EXPECT_EQ(label("QuestScene", "BookmarksText"), "1");
    // A counter that no open scene holds is passed over without an error report.
    EXPECT_TRUE(reports().reports().empty());
}

}  // namespace
}  // namespace inkvale::test
