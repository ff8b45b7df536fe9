/*
 * Checks what a tap on a quest's row leads to before any reading is done: buying, the lock, the
 * offers when ink has run out, a paid start, a free replay, a bookmark, saved progress, and starts
 * that fail. The balances and the scripted advertising are set first, because they decide which
 * dialog comes up; a tap on Yes or No then follows one branch. The outcome is read from the
 * balances, the quest's own state, the recorded events and analytics, and the scene that is open.
 * Some tests call startQuest() directly and so skip the dialogs.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestRunTest.h"
#include "catalogue/AwardControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/QuestTexts.h"
#include "platform/elements/Image.h"
#include "reader/MQR.h"
#include "ui/HelpingUtil.h"
#include "ui/LoadingScreen.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Chapter 4 of "ПОСЛЕДНИЙ ПОБЕГ": 100 essence, locked while chapter 3 is not passed.
constexpr std::string_view PAID_QUEST = "Кто подписал приговор";

class QuestStartTest : public QuestRunTest {
protected:
    // The rows must exist before a quest can be tapped, as tapRow() asserts that the quest has
    // one. Tests of another scenario build its rows themselves.
    QuestStartTest() { showRows(TEST_SCENARIO); }

    // The tap that offers: a first tap opens the stats panel, so it is made first when the
    // panel is closed.
    void offer(Quest& target) {
        if (!target.isStatsOpen()) {
            tapRow(target);
        }
        tapRow(target);
    }
    // Back on the main screen, as the reader or the shop closing would leave it.
    void backToMain() {
        SceneControl::resumeMainScene();
        game.frames(2);
    }
    // Both halves are needed: the reader scene must be loaded and must also be the one that
    // currently pauses the main scene.
    [[nodiscard]] bool readerOpen() {
        return SceneControl::pausingScene() == TScenes::QuestScene &&
               game.host().scenes().isLoaded("QuestScene");
    }
    // Keeps only spent ink, because purchases are recorded as ItemSpent too, with the item id
    // "MONEY".
    [[nodiscard]] std::vector<ItemEvent> inkSpent() const {
        std::vector<ItemEvent> spent;
        for (const ItemEvent& one : items.items(RecordingItemAnalytics::Kind::ItemSpent)) {
            if (one.itemId == "INK") {
                spent.push_back(one);
            }
        }
        return spent;
    }

    // Declared before the binding whose callback fills it: members are destroyed in reverse order,
    // so the callback is gone before the vector is.
    std::vector<std::int32_t> shopPages;
    InterfaceControl::ShopStartPageBinding shopPageBinding{
        [this](std::int32_t page) { shopPages.push_back(page); }};
};

// --- Paid and locked quests ---------------------------------------------------------------

TEST_F(QuestStartTest, ThePriceIsAskedBeforeTheLock) {
    // The quest is both locked and not bought, so each tap below shows which of the two is
    // answered first. The three rounds differ in essence and in whether a promotion is due: enough
    // essence gives the purchase offer, too little gives a due promotion, and too little without
    // one gives the way to the shop.
    showRows(LAST_ESCAPE);
    Quest& paid = quest(PAID_QUEST);
    ASSERT_TRUE(paid.getIsLocked());

    // Exactly the price: 100 essence is already enough for the purchase to be offered.
    setBalances(3, 100);
    tapRow(paid);
    ASSERT_TRUE(dialogShown()) << "one tap on a paid quest offers it, stats or not";
    EXPECT_EQ(dialogTitle(), PAID_QUEST);
    EXPECT_EQ(dialogText(), "Вы хотите купить квест за 100 эссенций?");
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_EQ(noLabel(), "Отмена");
    tapNo();

    // One essence short of the price, so the purchase can't be offered and the due promotion is
    // asked for without a dialog.
    setBalances(3, 99);
    ads.duePromotions = {PlacementEnum::NoEssenceLockQuestClick};
    tapRow(paid);
    EXPECT_FALSE(dialogShown());
    EXPECT_THAT(ads.promotionsAsked, ElementsAre(PlacementEnum::NoEssenceLockQuestClick));

    ads.duePromotions.clear();
    tapRow(paid);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), QuestTexts::SPECIAL_CONTENT_TITLE);
    EXPECT_EQ(dialogText(), QuestTexts::SPECIAL_CONTENT_TEXT);
    EXPECT_EQ(noLabel(), "Нет");
    tapYes();
    EXPECT_THAT(shopPages, ElementsAre(3));
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ShopScene);
    // The toast now lives in the shop, which may say that its store is not there.
    const Element* toast = MessageControl::toastElement();
    // The toast element or its label may be absent, so both pointers are tested before the text is
    // read. Another toast is accepted; only the locked text would fail the check.
    const Element* toastLabel =
        toast != nullptr ? toast->findIncludingInactive("MessageText") : nullptr;
    EXPECT_FALSE(toastShown() && toastLabel != nullptr &&
                 toastLabel->get<Text>()->text == QuestTexts::LOCKED_TOAST)
        << "never the locked toast for a quest not bought";
}

TEST_F(QuestStartTest, BuyingAQuestPaysReportsAndRecoloursTheRow) {
    showRows(LAST_ESCAPE);
    Quest& paid = quest(PAID_QUEST);
    // setBalances() reports nothing, so the analytics records counted below come from the purchase
    // alone. The price of 100 leaves 50 of the 150.
    setBalances(3, 150);
    const std::size_t savesBefore = saver.count();
    tapRow(paid);
    tapYes();

    EXPECT_EQ(money(), 50);
    EXPECT_TRUE(GameControl::isQuestAlreadyBought(PAID_QUEST));
    EXPECT_GT(saver.count(), savesBefore);
    const auto bought = sent(EventEnum::quest_bought);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].parameters,
              (EventParameters{{"questName", std::string(PAID_QUEST)},
                               {"author", GameStaticData::getAuthor(LAST_ESCAPE)},
                               {"money", "100"}}));

    // One purchase leaves two records, the essence spent and the quest acquired. They are tied
    // together by the transaction id, compared further down.
    const auto spent = items.items(RecordingItemAnalytics::Kind::ItemSpent);
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].itemId, "MONEY");
    EXPECT_EQ(spent[0].amount, 100);
    EXPECT_EQ(spent[0].context, "QuestBuy");
    EXPECT_EQ(spent[0].level, std::optional<std::string>(PAID_QUEST));
    const auto acquired = items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    ASSERT_EQ(acquired.size(), 1u);
    EXPECT_EQ(acquired[0].context, "QuestBuy");
    EXPECT_EQ(acquired[0].amount, 1);
    EXPECT_EQ(acquired[0].itemId, PAID_QUEST);
    EXPECT_EQ(acquired[0].balance, 1) << "the number of quests bought";
    EXPECT_EQ(acquired[0].itemType, "Item");
    ASSERT_TRUE(acquired[0].transactionId.has_value());
    EXPECT_FALSE(acquired[0].transactionId->empty());
    EXPECT_EQ(acquired[0].transactionId, spent[0].transactionId) << "one purchase, one id";
    EXPECT_THAT(log.infoLines(), Contains(HasSubstr("New item acquired with data: item=" +
                                                    std::string(PAID_QUEST) + ", itemType=Item")));

    game.frames(1);
    const Element& row = *paid.getInstance();
    EXPECT_EQ(row.findPath("MainPart/PaymentLockPanel"), nullptr) << "the price badge goes";
    EXPECT_EQ(row.findPath("MainPart")->get<Image>()->color, HelpingUtil::hexToColor("721E00"))
        << "bought and still locked";

    // Bought for good: now the lock speaks.
    tapRow(paid);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(toastText(), QuestTexts::LOCKED_TOAST);
}

// In a new save test1 is not passed, so the chapter after it is locked. The very first tap answers
// with the toast, and the stats panel stays closed.
TEST_F(QuestStartTest, ALockedQuestTellsHowToOpenIt) {
    tapRow(quest("test2"));
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(toastText(), QuestTexts::LOCKED_TOAST);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(quest("test2").isStatsOpen());
}

// --- The start offers ---------------------------------------------------------------------

TEST_F(QuestStartTest, TheFirstTapOpensTheStatsAndTheSecondOffersTheStart) {
    // With ink in hand and neither a bookmark nor saved progress, the second tap leads to the
    // plain start offer. Nothing is opened until that offer is accepted.
    setBalances(3, 0);
    Quest& test1 = quest("test1");
    tapRow(test1);
    EXPECT_TRUE(test1.isStatsOpen());
    EXPECT_FALSE(dialogShown());

    tapRow(test1);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), "test1");
    EXPECT_EQ(dialogText(),
              test1.getDescription() + "\n<color=#00000085>(Старт за единицу чернил)</color>");
    EXPECT_EQ(yesLabel(), "Начать");
    EXPECT_EQ(noLabel(), "Отмена");
    EXPECT_TRUE(game.isActive(DIALOG_PICTURE)) << "the ink picture on the start button";
    EXPECT_FALSE(readerOpen());
}

// The cases stand in order of precedence, and each removes what made the one before it win. With
// 60 essence the exchange is offered although an ad is ready and a promotion is due; with 59 the
// ad wins; without an ad the promotion; with nothing left, the shop.
TEST_F(QuestStartTest, OutOfInkOnlyTheFirstOfferThatAppliesIsMade) {
    struct Case {
        const char* label;
        std::int32_t money;
        bool adReady;
        bool promotionDue;
        std::string text;  // empty: no dialog, a promotion instead
        std::string yes;
        std::string no;
    };
    const std::vector<Case> cases = {
        {"essence for three inks", 60, true, true,
         std::string(QuestTexts::NO_INK_ENOUGH_ESSENCE_TEXT), "Перейти", "Отмена"},
        {"a rewarded ad", 59, true, true, std::string(QuestTexts::NO_INK_AD_TEXT), "Смотреть",
         "Отмена"},
        {"a promotion", 59, false, true, "", "", ""},
        {"the shop", 0, false, false, std::string(QuestTexts::NO_INK_SHOP_TEXT), "Да", "Нет"},
    };
    Quest& test1 = quest("test1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setBalances(0, c.money);
        ads.rewardedReady = c.adReady;
        ads.duePromotions.clear();
        if (c.promotionDue) {
            ads.duePromotions.insert(PlacementEnum::NoInksAndNoAdDuringQuestStart);
        }
        // Drops what the previous case recorded, so that each case is judged only by its own
        // requests.
        ads.promotionsAsked.clear();
        offer(test1);
        if (c.text.empty()) {
            EXPECT_FALSE(dialogShown());
            EXPECT_THAT(ads.promotionsAsked,
                        ElementsAre(PlacementEnum::NoInksAndNoAdDuringQuestStart));
            // A promotion opens no dialog in this scripted setting, so there is none to close
            // before the next case.
            continue;
        }
        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialogTitle(), QuestTexts::NO_INK_TITLE);
        EXPECT_EQ(dialogText(), c.text);
        EXPECT_EQ(yesLabel(), c.yes);
        EXPECT_EQ(noLabel(), c.no);
        EXPECT_THAT(ads.promotionsAsked, IsEmpty());
        // Declining closes the dialog, so the next case's tap reaches the row again. It also
        // leaves the ink at 0, which is checked after the loop.
        tapNo();
    }
    EXPECT_THAT(ads.rewardedAllowedAsked, Contains(false)) << "asked without its own toast";
    EXPECT_EQ(ink(), 0);
    EXPECT_FALSE(readerOpen());
}

// Both amounts end in the shop by different offers: 60 essence by the exchange for inks, 0 by the
// last resort, since no ad is ready and no promotion is due. Page 2 is expected both times, while
// a paid quest that can't be afforded leads to page 3.
TEST_F(QuestStartTest, TheOutOfInkShopOffersOpenTheShopAtTheInkPage) {
    Quest& test1 = quest("test1");
    for (const std::int32_t essence : {60, 0}) {
        SCOPED_TRACE(essence);
        ads.rewardedReady = false;
        setBalances(0, essence);
        offer(test1);
        tapYes();
        EXPECT_EQ(SceneControl::pausingScene(), TScenes::ShopScene);
        // The shop has to give way to the main scene before the row can be tapped in the next
        // round.
        backToMain();
    }
    EXPECT_THAT(shopPages, ElementsAre(2, 2));
}

// The scripted ad is ready and finishes by default, so its success callback runs within the first
// tap on Yes. That tap only brings up the thank-you message; the second one confirms it and pays
// out the 10 essence.
TEST_F(QuestStartTest, AWatchedAdFromTheOutOfInkOfferGivesTenEssenceAfterAMessage) {
    setBalances(0, 0);
    offer(quest("test1"));
    ASSERT_EQ(yesLabel(), "Смотреть");
    tapYes();
    EXPECT_THAT(ads.rewardedForced, ElementsAre(false));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), "Успех");
    EXPECT_EQ(dialogText(), "Благодарим за просмотр рекламы. Мы ценим, что вы с нами!");
    EXPECT_EQ(money(), 0) << "nothing before the message is confirmed";

    tapYes();
    EXPECT_EQ(money(), 10);
    ASSERT_NE(AwardControl::instance(), nullptr);
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription", "За просмотр рекламы"));
    const auto acquired = items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    ASSERT_EQ(acquired.size(), 1u);
    EXPECT_EQ(acquired[0].context, "RewardedAdShown");
}

TEST_F(QuestStartTest, AnAdThatCannotBeShownIsToldInAToast) {
    setBalances(0, 0);
    // Makes the script call the failure callback at once. The offer's dialog closes without a new
    // one, and the toast alone tells the player.
    ads.nextRewarded = ScriptedAdvertising::Rewarded::Failed;
    offer(quest("test1"));
    tapYes();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(toastText(), QuestTexts::AD_NOT_SHOWN_TOAST);
    EXPECT_EQ(money(), 0);
}

// --- Starting -----------------------------------------------------------------------------

TEST_F(QuestStartTest, AStartPaysOneInkCountsTheAttemptAndOpensTheReader) {
    setBalances(3, 0);
    // Set before the start because the quest_started event reports it as isPurchaser.
    PrefsControl::savePlayerPref(PrefsEnum::PURCHASING_PLAYER, true);
    Quest& test1 = quest("test1");
    offer(test1);
    tapYes();

    EXPECT_TRUE(readerOpen());
    EXPECT_EQ(ink(), 2);
    EXPECT_EQ(test1.getAttempts(), 1);
    ASSERT_EQ(inkSpent().size(), 1u);
    EXPECT_EQ(inkSpent()[0].context, "QuestStartPayment");
    EXPECT_EQ(inkSpent()[0].level, std::optional<std::string>("test1"));
    ASSERT_EQ(ads.interstitials.size(), 1u);
    EXPECT_EQ(ads.interstitials[0].placement, PlacementEnum::skipableAd);
    EXPECT_EQ(ads.interstitials[0].questName, "test1");
    EXPECT_EQ(ads.interstitials[0].author, "NONE");
    const auto started = sent(EventEnum::quest_started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FALSE(started[0].forceSending);
    // The attempt is counted before this event is sent, so the first start already reports "1". A
    // start from a bookmark reports the count from before it, as the bookmark test shows.
    EXPECT_EQ(started[0].parameters, (EventParameters{{"questName", "test1"},
                                                      {"author", "NONE"},
                                                      {"inkUsed", "True"},
                                                      {"attempts", "1"},
                                                      {"isPurchaser", "True"}}));
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_QUEST), "test1");
    EXPECT_EQ(LoadingScreen::instance(), nullptr) << "the reader hides the loading screen";
    EXPECT_THAT(MQR::instance().passedSteps(), ElementsAre(0)) << "the run starts at step 0";
}

TEST_F(QuestStartTest, WithAdvertisingRemovedNoInterstitialIsShown) {
    // The setting and the missing port belong together: if the port were missing without this
    // setting, the start would fail, which is the first case of the failing start test.
    Settings::running().adBlocked = true;
    adsBinding.reset();
    setBalances(3, 0);
    quest("test1").startQuest();
    EXPECT_TRUE(readerOpen()) << "no advertising port is needed then";
    EXPECT_EQ(sent(EventEnum::quest_started).size(), 1u);
}

// Gold ink makes the ordinary start offer appear even with 0 inks, in place of the out-of-ink
// offers. The balance stays at 0 and no spent ink is recorded, yet the event still says inkUsed
// "True", so that parameter doesn't prove that the balance changed.
TEST_F(QuestStartTest, WithGoldInkTheStartIsOfferedAndTakesNoInk) {
    PrefsControl::savePlayerPref(PrefsEnum::GOLD_INK, true);
    setBalances(0, 0);
    Quest& test1 = quest("test1");
    offer(test1);
    ASSERT_EQ(yesLabel(), "Начать");
    tapYes();

    EXPECT_TRUE(readerOpen());
    EXPECT_EQ(ink(), 0);
    EXPECT_THAT(inkSpent(), IsEmpty());
    EXPECT_EQ(test1.getAttempts(), 1);
    EXPECT_EQ(parameter(sent(EventEnum::quest_started).at(0), "inkUsed"), "True");
}

// The pairs are attempts before and after a start: 0 becomes 1, 10 becomes 11, and 11 stays 11.
// The limit holds back only the counter; the start itself still goes through and still costs one
// ink, 3 to 2.
TEST_F(QuestStartTest, AttemptsStopAtEleven) {
    Quest& test1 = quest("test1");
    for (const auto& [before, after] :
         std::vector<std::pair<int, int>>{{0, 1}, {10, 11}, {11, 11}}) {
        SCOPED_TRACE(before);
        setBalances(3, 0);
        test1.setAttempts(before);
        test1.startQuest();
        EXPECT_EQ(test1.getAttempts(), after);
        EXPECT_EQ(ink(), 2) << "every start of a quest not passed pays";
        backToMain();
    }
}

// Being passed is what makes the start free: with 0 inks the replay is offered, not the out-of-ink
// dialogs. The attempts stay at 2, and the event carries that same number.
TEST_F(QuestStartTest, AReplayIsFreeAndKeepsTheAttempts) {
    Quest& test1 = quest("test1");
    test1.setIsPassed(true);
    test1.setAttempts(2);
    setBalances(0, 0);
    offer(test1);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), "test1");
    EXPECT_EQ(dialogText(), test1.getDescription() + std::string(QuestTexts::REPLAY_SUFFIX));
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_EQ(noLabel(), "Отмена");
    tapYes();

    EXPECT_TRUE(readerOpen());
    EXPECT_EQ(ink(), 0);
    EXPECT_THAT(inkSpent(), IsEmpty());
    EXPECT_EQ(test1.getAttempts(), 2);
    const auto started = sent(EventEnum::quest_started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(parameter(started[0], "inkUsed"), "False");
    EXPECT_EQ(parameter(started[0], "attempts"), "2");
}

TEST_F(QuestStartTest, TheNextChapterStartsWithTheItemsTheOneBeforeEndedWith) {
    Quest& test1 = quest("test1");
    test1.setIsPassed(true);
    // The items are set on test1 only, so finding them in the hand-over data after test2 starts
    // shows that they were taken from the chapter before.
    test1.setItems({{"Вахтенный журнал", 1}});
    setBalances(3, 0);
    quest("test2").startQuest();
    EXPECT_THAT(QuestDataControl::getItemListCopy(),
                ElementsAre(ChangedItemObj("Вахтенный журнал", 1)));
}

// --- Bookmarks and saved progress ---------------------------------------------------------

const QuestForkPoint AT_STEP_3(std::string("0,1,3"), std::nullopt,
                               std::vector<ChangedItemObj>{{"Ключ от кладовой", 1}},
                               std::string("1,1"));

// The bookmark AT_STEP_3 holds three visited steps, two answers and one item, and all of them must
// reach the reader. As the quest is not passed, starting from it costs one ink and counts an
// attempt, just like a fresh start.
TEST_F(QuestStartTest, ABookmarkIsOfferedBeforeAFreshStart) {
    setBalances(3, 0);
    Quest& test1 = quest("test1");
    test1.setBookmark(AT_STEP_3);
    offer(test1);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), QuestTexts::BOOKMARK_TITLE);
    EXPECT_EQ(dialogText(), QuestTexts::BOOKMARK_TEXT);
    EXPECT_EQ(noLabel(), "Нет");
    EXPECT_TRUE(game.isActive(DIALOG_PICTURE));

    // No: the ordinary start offer.
    tapNo();
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(yesLabel(), "Начать");
    tapNo();

    // The two refusals above cost nothing, so this round still begins with 3 inks and no attempts.
    // It takes the bookmark that was declined before.
    offer(test1);
    tapYes();
    EXPECT_TRUE(readerOpen());
    EXPECT_EQ(ink(), 2);
    EXPECT_EQ(test1.getAttempts(), 1);
    EXPECT_THAT(MQR::instance().passedSteps(), ElementsAre(0, 1, 3)) << "at the bookmark";
    EXPECT_EQ(QuestDataControl::getPassedAnswersAsString(), "1,1");
    EXPECT_THAT(QuestDataControl::getItemListCopy(),
                ElementsAre(ChangedItemObj("Ключ от кладовой", 1)));
    EXPECT_EQ(QuestDataControl::getQuestBookmark(), std::optional<QuestForkPoint>(AT_STEP_3));
    const auto started = sent(EventEnum::quest_started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(parameter(started[0], "inkUsed"), "True");
    EXPECT_EQ(parameter(started[0], "attempts"), "0") << "counted before the ink is taken";
}

// The same bookmark on a passed quest: it can be opened with 0 inks and leaves the attempts at 0.
// Declining it leads to the free replay offer, where a quest not passed gets the start offer for
// ink.
TEST_F(QuestStartTest, APassedQuestsBookmarkReplaysFree) {
    setBalances(0, 0);
    Quest& test1 = quest("test1");
    test1.setIsPassed(true);
    test1.setBookmark(AT_STEP_3);
    offer(test1);
    EXPECT_EQ(dialogTitle(), QuestTexts::BOOKMARK_TITLE);
    tapNo();
    EXPECT_EQ(dialogText(), test1.getDescription() + std::string(QuestTexts::REPLAY_SUFFIX));
    tapNo();

    offer(test1);
    tapYes();
    EXPECT_TRUE(readerOpen());
    EXPECT_EQ(ink(), 0);
    EXPECT_EQ(test1.getAttempts(), 0);
    EXPECT_EQ(QuestDataControl::getPassedStepsAsString(), "0,1,3");
    EXPECT_EQ(parameter(sent(EventEnum::quest_started).at(0), "inkUsed"), "False");
}

TEST_F(QuestStartTest, SavedProgressOfAQuestNotPassedContinuesWithoutInk) {
    setBalances(3, 0);
    Quest& test1 = quest("test1");
    test1.setQuestProgress(AT_STEP_3);
    // The fixture built the rows before this progress was set, so they are built again before the
    // row's bookmark image is checked.
    showRows(TEST_SCENARIO);
    EXPECT_TRUE(test1.getInstance()->findPath("MainPart/ImageBookmark")->activeSelf());
    offer(test1);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), QuestTexts::CONTINUE_TITLE);
    EXPECT_EQ(dialogText(), QuestTexts::CONTINUE_NOT_PASSED_TEXT);
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_EQ(noLabel(), "Нет");

    tapNo();
    EXPECT_EQ(yesLabel(), "Начать") << "no: the start offer for ink";
    tapNo();

    offer(test1);
    tapYes();
    EXPECT_TRUE(readerOpen());
    // Unlike a bookmark, saved progress of a quest not passed goes on for free: the ink stays at 3
    // and no attempt is added.
    EXPECT_EQ(ink(), 3);
    EXPECT_EQ(test1.getAttempts(), 0);
    EXPECT_THAT(MQR::instance().passedSteps(), ElementsAre(0, 1, 3)) << "where it was left";
    EXPECT_EQ(parameter(sent(EventEnum::quest_started).at(0), "inkUsed"), "False");
}

// Here No doesn't end the matter: it leads to a second dialog that offers to start again.
// Accepting that one discards the saved progress and begins at step 0, free of charge because the
// quest is passed.
TEST_F(QuestStartTest, APassedQuestWithProgressContinuesOrStartsAgain) {
    setBalances(0, 0);
    Quest& test1 = quest("test1");
    test1.setIsPassed(true);
    test1.setAttempts(1);
    test1.setQuestProgress(AT_STEP_3);
    offer(test1);
    EXPECT_EQ(dialogTitle(), QuestTexts::CONTINUE_TITLE);
    EXPECT_EQ(dialogText(), QuestTexts::CONTINUE_PASSED_TEXT);

    tapNo();
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), "test1");
    EXPECT_EQ(dialogText(),
              test1.getDescription() + std::string(QuestTexts::REPLAY_AFTER_PROGRESS_SUFFIX));
    tapYes();

    EXPECT_TRUE(readerOpen());
    EXPECT_FALSE(test1.getQuestProgress().has_value()) << "starting again drops the progress";
    EXPECT_THAT(MQR::instance().passedSteps(), ElementsAre(0));
    EXPECT_EQ(ink(), 0);
}

// --- Failures -------------------------------------------------------------------------------

TEST_F(QuestStartTest, AStartThatFailsGivesTheInkBackAndTellsThePlayer) {
    // The two cases fail on either side of the payment. Without the advertising port the start
    // breaks before any ink is taken; with broken main screen effects it breaks afterwards, so the
    // ink has to be given back. The player must end up with the same state in both.
    struct Case {
        const char* label;
        bool inkTaken;
    };
    for (const Case c : {Case{"no advertising", false}, Case{"the main screen's effects", true}}) {
        SCOPED_TRACE(c.label);
        setBalances(3, 0);
        // Both cases run on one fixture, so the records and the log of the first must not count
        // for the second.
        items.clear();
        log.clear();
        Quest& test1 = quest("test1");
        test1.setAttempts(4);
        test1.setQuestProgress(AT_STEP_3);
        // Declared outside the branch so that the broken effects stay bound through the start and
        // the checks; they are released at the end of each round.
        std::optional<SceneControl::MainScreenEffectsBinding> brokenEffects;
        if (c.inkTaken) {
            // Fails once the reader scene is loaded, after the ink was taken.
            brokenEffects.emplace([] { throw GameError("the particles of the main screen broke"); },
                                  [] {});
        } else {
            adsBinding.reset();
        }

        // Called directly because taps would offer to continue the saved progress, and this test
        // is about a fresh start.
        test1.startQuest();
        game.frames(2);

        EXPECT_EQ(ink(), 3);
        EXPECT_EQ(test1.getAttempts(), 4);
        EXPECT_EQ(test1.getQuestProgress(), std::optional<QuestForkPoint>(AT_STEP_3))
            << "the progress a failed fresh start would have replaced is kept";
        EXPECT_TRUE(test1.getInstance()->findPath("MainPart/ImageBookmark")->activeSelf());
        // The ink is 3 in both cases, so only this record tells them apart: one entry means that
        // the ink was really taken and then returned.
        EXPECT_EQ(inkSpent().size(), c.inkTaken ? 1u : 0u);
        EXPECT_THAT(log.errorLines(),
                    Contains(HasSubstr("Problem during start quest with name: test1")));
        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialogTitle(), QuestTexts::START_ERROR_TITLE);
        EXPECT_EQ(dialogText(), QuestTexts::START_ERROR_TEXT);
        EXPECT_EQ(LoadingScreen::instance(), nullptr);
        EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
        EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
        tapYes();
        // Puts the port back after the first case. In the second, emplace() destroys the binding
        // still held before it makes the new one.
        adsBinding.emplace(ads);
    }
}

TEST_F(QuestStartTest, AResumeThatFailsHidesTheLoadingScreenAndKeepsTheInk) {
    setBalances(3, 0);
    Quest& test1 = quest("test1");
    // The step "x" is not a number, so this bookmark can't be resumed. The quest is not passed, so
    // a successful resume would have taken one ink and counted an attempt; here both must stay as
    // they were.
    test1.setBookmark(QuestForkPoint(std::string("0,x"), std::nullopt, std::nullopt, "1"));
    offer(test1);
    ASSERT_EQ(dialogTitle(), QuestTexts::BOOKMARK_TITLE);
    tapYes();

    // This text differs from the one logged by a failed fresh start, and so does the outcome: that
    // failure shows a dialog, this one only logs.
    EXPECT_THAT(log.errorLines(), Contains(HasSubstr("Problem during quest start")));
    EXPECT_EQ(ink(), 3);
    EXPECT_EQ(test1.getAttempts(), 0);
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
    EXPECT_FALSE(dialogShown()) << "a failed resume says nothing";
    EXPECT_FALSE(readerOpen());
}

TEST_F(QuestStartTest, AShopThatCannotOpenIsToldInAToast) {
    setBalances(0, 0);
    ads.rewardedReady = false;
    offer(quest("test1"));
    ASSERT_EQ(dialogText(), QuestTexts::NO_INK_SHOP_TEXT);
    // Bound only now, after the shop offer is on screen, so that the failure falls on the opening
    // of the shop. The main scene must then be current again and the shop scene not loaded.
    const SceneControl::MainScreenEffectsBinding brokenEffects{
        [] { throw GameError("the particles of the main screen broke"); }, [] {}};
    tapYes();

    EXPECT_EQ(toastText(), QuestTexts::SHOP_FAILED_TOAST);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("ShopScene"));
}

}  // namespace
}  // namespace inkvale::test
