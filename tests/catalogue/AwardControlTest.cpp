/*
 * Checks what an award does to the balance, the popup, the save, the log and the analytics events.
 * AwardGame starts a headless game with recorders bound in place of the services, and the fixture
 * keeps the preference store outside it, so that a second run can read what the first one stored.
 * The tests call AwardControl, usually advance a frame, and then read the global balance and the
 * element tree. A table of occasions at the end drives one parameterised test with the expected
 * text, amount and analytics context.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "catalogue/GameControl.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/elements/Element.h"
#include "platform/elements/Rect.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

// One run of the game on the shipped layouts with the main scene open, its message components
// built, the save loaded (so the player preferences can be read) and the analytics services
// recorded.
class AwardGame {
public:
    // The recorders and bindings are members, so they are in place before this body runs and the
    // scene is loaded.
    explicit AwardGame(MemoryKeyValueStore& playerStore)
        : game(HeadlessGame::shippedContent()), playerStoreBinding(playerStore) {
        PrefsControl::setPrefsLoaded(true);
        // The save is loaded: balance changes are reported from here on.
        GameControl::setLoading(false);
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        game.frames(1);
    }
    AwardGame(const AwardGame&) = delete;
    AwardGame& operator=(const AwardGame&) = delete;

    // The popups that exist below a canvas (destroyed ones are gone after a frame).
    [[nodiscard]] int popupsIn(std::string_view canvasName) const {
        // Counting by name, rather than asking AwardControl for its instance, lets a leftover
        // popup beside the current one show up as 2.
        const Element& canvas = game.host().require(canvasName);
        int count = 0;
        canvas.forEachChild([&count](const Element& child) {
            if (child.name() == "Award" && !child.isDestroyed()) {
                ++count;
            }
        });
        return count;
    }

    // Static because the balance belongs to GameControl and not to this object. A test with two
    // runs therefore reads the balance of the run that is alive.
    static std::int32_t money() { return GameControl::getValue(ValueTypeEnum::MONEY); }

    // The member order matters. Each recorder is declared before its binding, so it is constructed
    // earlier and destroyed later, and a binding does not outlast what it was made from. The game
    // comes first and is torn down last.
    HeadlessGame game;
    RecordingLogSink log;
    RecordingBeaconAnalytics beacon;
    RecordingItemAnalytics items;
    RecordingGameSaver saver;
    Binding<LogSink> logBinding{log};
    Binding<BeaconAnalytics> beaconBinding{beacon};
    Binding<ItemAnalytics> itemsBinding{items};
    PrefsControl::PlayerStoreBinding playerStoreBinding;
    Binding<GameSaver> saverBinding{saver};
};

class AwardControlTest : public ::testing::Test {
protected:
    // Declared before the run that uses it, so it outlives the run and also survives a reset of
    // it. This is what makes a restart over the same preferences possible.
    MemoryKeyValueStore playerStore;
    std::unique_ptr<AwardGame> run = std::make_unique<AwardGame>(playerStore);
    // A shortcut into the current run. It dangles once the run is reset, so a test that restarts
    // must use the new run's own game from then on.
    HeadlessGame& game = run->game;
};

TEST_F(AwardControlTest, AnAwardCreditsTheEssenceAndShowsThePopupOverTheCanvas) {
    AwardControl::awardPlayer("Открыта новая концовка!", 5, "NewEndFound", true);
    game.frames(1);

    // The balance starts at 0, so it equals the award itself.
    EXPECT_EQ(AwardGame::money(), 5);
    // One award causes exactly one save, and starting the game has caused none before it.
    EXPECT_EQ(run->saver.count(), 1u);
    ASSERT_EQ(run->popupsIn("CanvasMain"), 1);
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription", "Открыта новая концовка!"));
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextNumber", "x 5"));
    // Stretched over the canvas, so a tap anywhere lands on it.
    const Rect canvas = game.host().require("CanvasMain").rect();
    const Rect popup = game.host().require("CanvasMain/Award").rect();
    // Only the size is compared, not the position.
    EXPECT_FLOAT_EQ(popup.width, canvas.width);
    EXPECT_FLOAT_EQ(popup.height, canvas.height);
    // Compares addresses: the popup AwardControl remembers must be the very element found in the
    // tree.
    EXPECT_EQ(AwardControl::instance(), &game.host().require("CanvasMain/Award"));
}

// No frame passes between the two calls, so the first popup is replaced within the same frame. The
// balance adds up, 10 + 25 = 35, while the popup shows only the later award with its own amount,
// "x 25".
TEST_F(AwardControlTest, ASecondAwardReplacesThePopupAndBothAreCredited) {
    AwardControl::awardPlayer("За успешное прохождение квеста!", 10, "QuestPassedAward", true);
    AwardControl::awardPlayer("За успешное прохождение всей линейки!", 25, "ScenarioPassedAward",
                              true);
    game.frames(1);

    EXPECT_EQ(AwardGame::money(), 35);
    EXPECT_EQ(run->popupsIn("CanvasMain"), 1);
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription",
                           "За успешное прохождение всей линейки!"));
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextNumber", "x 25"));
}

TEST_F(AwardControlTest, ATapAnywhereOnThePopupClosesItAndKeepsTheEssence) {
    AwardControl::awardPlayer("Бонус :)", 50, "Show292UpdateInfoBonus", true);
    game.frames(1);
    // Taps a label inside the panel and not the popup's root, which shows that the children do not
    // keep the tap from closing it.
    game.tap("CanvasMain/Award/Panel/TextNumber");
    game.frames(1);

    EXPECT_EQ(run->popupsIn("CanvasMain"), 0);
    EXPECT_EQ(AwardControl::instance(), nullptr);
    // Closing neither takes the essence back nor credits it a second time.
    EXPECT_EQ(AwardGame::money(), 50);
    // Disposing with nothing shown is harmless.
    AwardControl::dispose();
}

TEST_F(AwardControlTest, ThePopupIsShownInTheSceneOpenOverTheMainOneAndGoesWithIt) {
    // With the shop open over the paused main scene, the popup has to land on the canvas named
    // Shop and leave CanvasMain without one.
    SceneControl::pauseGameWithScene(TScenes::ShopScene);
    game.frames(1);
    AwardControl::awardPlayer("За первый вход в магазин!", 150, "FirstShopEntry", true);
    game.frames(1);
    EXPECT_EQ(run->popupsIn("Shop"), 1);
    EXPECT_EQ(run->popupsIn("CanvasMain"), 0);

    SceneControl::resumeMainScene();
    game.frames(2);
    // Nobody called dispose here. The popup went away with the shop scene, and AwardControl must
    // no longer report an element that was destroyed.
    EXPECT_EQ(AwardControl::instance(), nullptr);
    AwardControl::awardPlayer("С новым годом! :)", 80, "NewYearAward", true);
    game.frames(1);
    EXPECT_EQ(run->popupsIn("CanvasMain"), 1);
    // Both awards count, wherever they were shown: 150 + 80 = 230.
    EXPECT_EQ(AwardGame::money(), 230);
}

TEST_F(AwardControlTest, WithoutACanvasTheEssenceIsStillCreditedAndTheFaultLogged) {
    // Takes away the main scene, and with it the canvas that the popup would be placed on.
    game.host().scenes().unloadScene("ScenarioScene");
    game.frames(1);
    // The log is compared as a whole below, so lines from the start and the unloading must not be
    // in it.
    run->log.clear();

    AwardControl::awardPlayer("С возвращением!", 20, "LocalPushEntry", true);

    EXPECT_EQ(AwardGame::money(), 20);
    EXPECT_EQ(AwardControl::instance(), nullptr);
    // The exact lines in their order: first the failed search for the scene object, then the
    // refusal to build a popup without a parent. No frame is run after the award, so both are
    // logged during the call itself.
    const std::vector<std::string> expected = {
        "Not found main scene object, with pausing scene: ScenarioScene", "Parent can't be null"};
    EXPECT_EQ(run->log.errorLines(), expected);
}

TEST_F(AwardControlTest, StackedAwardsArePaidOutTogetherOnce) {
    // Stacking only remembers the amounts, in the order they were added. Neither the balance nor
    // the screen changes until the payout.
    AwardControl::stackPlayerAward(100);
    AwardControl::stackPlayerAward(50);
    EXPECT_EQ(AwardGame::money(), 0);
    EXPECT_EQ(AwardControl::instance(), nullptr);
    EXPECT_EQ(AwardControl::playerAwardsStack(), (std::vector<std::int32_t>{100, 50}));

    // The payout sums the stack, 100 + 50 = 150, gives it as a single award with one popup, and
    // empties the stack. The caller passes only the context; the text shown is supplied by the
    // payout.
    AwardControl::giveStackedAward("loading", true);
    game.frames(1);
    EXPECT_EQ(AwardGame::money(), 150);
    EXPECT_EQ(run->popupsIn("CanvasMain"), 1);
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription", "Приятной игры!"));
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextNumber", "x 150"));
    EXPECT_TRUE(AwardControl::playerAwardsStack().empty());

    // Paid once: a second payout has nothing to give.
    AwardControl::dispose();
    // The first popup was closed just before, so the count of 0 below proves that this call opened
    // none.
    AwardControl::giveStackedAward("loading", true);
    game.frames(1);
    EXPECT_EQ(AwardGame::money(), 150);
    EXPECT_EQ(run->popupsIn("CanvasMain"), 0);
}

// What decides is the sum and not whether the stack is empty: 5 and -5 are two entries but come to
// 0, so no popup appears.
TEST_F(AwardControlTest, AStackThatSumsToNothingGivesNothing) {
    struct Case {
        const char* label;
        std::vector<std::int32_t> amounts;
    };
    const std::vector<Case> cases = {{"empty", {}}, {"zeros", {0, 0}}, {"cancelling", {5, -5}}};
    // The cases share one run, so anything an earlier case credited or left on screen would also
    // fail the later ones. The trace label tells which case was running.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const std::int32_t amount : c.amounts) {
            AwardControl::stackPlayerAward(amount);
        }
        AwardControl::giveStackedAward("PromoCodeUsed", true);
        game.frames(1);
        EXPECT_EQ(AwardGame::money(), 0);
        EXPECT_EQ(run->popupsIn("CanvasMain"), 0);
    }
}

TEST_F(AwardControlTest, TheOncePerPlayerAwardIsGivenOnlyTheFirstTimeAlsoAfterARestart) {
    // The preference passed here is the memory of the award: it is set once the award has been
    // given, and later calls that find it set do nothing.
    AwardControl::awardPlayerOnce("Спасибо за то, что вы с нами!", 30, PrefsEnum::GOT_LOVE_BONUS,
                                  "SocialButtonFirstTimePress", true);
    game.frames(1);
    EXPECT_EQ(AwardGame::money(), 30);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOT_LOVE_BONUS));
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextNumber", "x 30"));

    AwardControl::dispose();
    AwardControl::awardPlayerOnce("Спасибо за то, что вы с нами!", 30, PrefsEnum::GOT_LOVE_BONUS,
                                  "SocialButtonFirstTimePress", true);
    game.frames(1);
    // Still 30 and not 60, although the second call had the same arguments.
    EXPECT_EQ(AwardGame::money(), 30);
    EXPECT_EQ(run->popupsIn("CanvasMain"), 0);

    // A new run over the same player preferences.
    run.reset();
    // The first run is destroyed before this one starts, so the two sets of bindings do not
    // overlap. Only the preference store is carried over.
    AwardGame restarted(playerStore);
    AwardControl::awardPlayerOnce("Спасибо за то, что вы с нами!", 30, PrefsEnum::GOT_LOVE_BONUS,
                                  "SocialButtonFirstTimePress", true);
    restarted.game.frames(1);
    // The new run starts with a balance of 0, so 30 here would mean that the award was given
    // again.
    EXPECT_EQ(AwardGame::money(), 0);
    EXPECT_EQ(restarted.popupsIn("CanvasMain"), 0);
}

TEST_F(AwardControlTest, TheMessageFirstAwardCreditsOnlyWhenTheBoxIsConfirmed) {
    // The first two texts belong to the message box, the third to the popup that follows once the
    // box is confirmed.
    AwardControl::awardPlayerWithMessage("Успех",
                                         "Благодарим за просмотр рекламы. Мы ценим, что вы с нами!",
                                         "За просмотр рекламы", 10, "RewardedAdShown", true);
    // Two seconds of game time pass with the box open and nothing is credited, so waiting alone
    // does not pay out.
    game.wait(2.0);
    // The pointer is used again after the tap, which relies on the box being hidden rather than
    // destroyed when it is confirmed.
    Element* box = MessageControl::dialogBoxElement();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isActiveInHierarchy());
    EXPECT_EQ(AwardGame::money(), 0);
    EXPECT_EQ(run->popupsIn("CanvasMain"), 0);

    game.tapText("Ok");
    game.frames(1);
    EXPECT_EQ(AwardGame::money(), 10);
    EXPECT_FALSE(box->isActiveInHierarchy());
    EXPECT_EQ(run->popupsIn("CanvasMain"), 1);
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription", "За просмотр рекламы"));
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextNumber", "x 10"));
}

// The last argument of awardPlayer selects the kind that is reported: true gives Soft, false gives
// Premium. No frame is run, because the events are recorded during the calls.
TEST_F(AwardControlTest, FreeAwardsAreReportedAsSoftAndBoughtEssenceAsPremium) {
    AwardControl::awardPlayer("Тестовая премия", 1000, "test", true);
    AwardControl::awardPlayer("Приятной игры! Ваша поддержка очень важна для нас.", 300, "Purchase",
                              false);

    const auto acquired = run->items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    ASSERT_EQ(acquired.size(), 2u);
    EXPECT_EQ(acquired[0].acquisitionType, AcquisitionType::Soft);
    EXPECT_EQ(acquired[0].context, "test");
    EXPECT_EQ(acquired[0].amount, 1000);
    EXPECT_EQ(acquired[1].acquisitionType, AcquisitionType::Premium);
    EXPECT_EQ(acquired[1].context, "Purchase");
    // The balance reported is the one after crediting: 1000 + 300 = 1300.
    EXPECT_EQ(acquired[1].balance, 1300);
    const auto earned = run->beacon.eventsNamed("earn_virtual_currency");
    ASSERT_EQ(earned.size(), 2u);
    // The reason is expected as the last parameter of the event, so adding another one behind it
    // would fail this check.
    EXPECT_EQ(earned[1].parameters.back(), (AnalyticsParameter{"reason", std::string("Purchase")}));
}

// Every occasion on which the game gives essence, with the text, amount and context the
// player and the analytics see; the occasions that bring their own amount get one here.
struct OccasionCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of characters
    // GoogleTest accepts there.
    std::string_view name;
    AwardOccasion occasion;
    std::string_view description;
    // The expected amount. It is also the amount passed in when the occasion has none of its own.
    std::int32_t amount;
    std::string_view context;
    AcquisitionType kind;
};

// Builds on the other fixture, so each row of the table gets a fresh run with a balance of 0 and
// empty recorders.
class AwardOccasionTest : public AwardControlTest,
                          public ::testing::WithParamInterface<OccasionCase> {};

TEST_P(AwardOccasionTest, TheOccasionCreditsItsAmountAndShowsItsOwnText) {
    const OccasionCase& one = GetParam();
    // An amount of 0 marks an occasion whose amount comes from the caller, which needs the
    // overload with two arguments. For the others the table's amount is not passed in, so the
    // checks below really test the occasion's own value.
    if (one.occasion.amount == 0) {
        AwardControl::awardPlayer(one.occasion, one.amount);
    } else {
        AwardControl::awardPlayer(one.occasion);
    }
    game.frames(1);

    EXPECT_EQ(AwardGame::money(), one.amount);
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextDescription", one.description));
    EXPECT_TRUE(game.shows("CanvasMain/Award/Panel/TextNumber", "x " + std::to_string(one.amount)));
    const auto acquired = run->items.items(RecordingItemAnalytics::Kind::ItemAcquired);
    // Exactly one event, so the award is not reported twice and the start of the game reports no
    // acquisition.
    ASSERT_EQ(acquired.size(), 1u);
    EXPECT_EQ(acquired[0].context, one.context);
    EXPECT_EQ(acquired[0].amount, one.amount);
    EXPECT_EQ(acquired[0].acquisitionType, one.kind);
}

// Texts, amounts and contexts are written out here instead of being read from the occasions, so
// that a changed constant fails its row. Purchase is the only row reported as Premium. A new
// occasion needs a row of its own to be covered.
INSTANTIATE_TEST_SUITE_P(
    Occasions, AwardOccasionTest,
    ::testing::Values(
        OccasionCase{"NewEnd", AwardOccasions::NEW_END_FOUND, "Открыта новая концовка!", 5,
                     "NewEndFound", AcquisitionType::Soft},
        OccasionCase{"QuestPassed", AwardOccasions::QUEST_PASSED, "За успешное прохождение квеста!",
                     10, "QuestPassedAward", AcquisitionType::Soft},
        OccasionCase{"ScenarioPassed", AwardOccasions::SCENARIO_PASSED,
                     "За успешное прохождение всей линейки!", 25, "ScenarioPassedAward",
                     AcquisitionType::Soft},
        OccasionCase{"RewardedAd", AwardOccasions::REWARDED_AD_SHOWN, "За просмотр рекламы", 10,
                     "RewardedAdShown", AcquisitionType::Soft},
        OccasionCase{"FirstShopEntry", AwardOccasions::FIRST_SHOP_ENTRY,
                     "За первый вход в магазин!", 150, "FirstShopEntry", AcquisitionType::Soft},
        OccasionCase{"SocialButton", AwardOccasions::SOCIAL_BUTTON_FIRST_PRESS,
                     "Спасибо за то, что вы с нами!", 30, "SocialButtonFirstTimePress",
                     AcquisitionType::Soft},
        OccasionCase{"Purchase", AwardOccasions::PURCHASE,
                     "Приятной игры! Ваша поддержка очень важна для нас.", 300, "Purchase",
                     AcquisitionType::Premium},
        OccasionCase{"PromoCode", AwardOccasions::PROMO_CODE_USED, "Приятной игры!", 150,
                     "PromoCodeUsed", AcquisitionType::Soft},
        OccasionCase{"Loading", AwardOccasions::LOADING, "Приятной игры!", 70, "loading",
                     AcquisitionType::Soft},
        OccasionCase{"LocalPush", AwardOccasions::LOCAL_PUSH_ENTRY, "С возвращением!", 20,
                     "LocalPushEntry", AcquisitionType::Soft},
        OccasionCase{"UpdateBonus", AwardOccasions::UPDATE_INFO_BONUS, "Бонус :)", 50,
                     "Show292UpdateInfoBonus", AcquisitionType::Soft},
        OccasionCase{"NewYear", AwardOccasions::NEW_YEAR, "С новым годом! :)", 80, "NewYearAward",
                     AcquisitionType::Soft},
        OccasionCase{"RateUs", AwardOccasions::RATE_US,
                     "Спасибо за Ваш отзыв, он очень важен для нас!", 50, "RateUsAward",
                     AcquisitionType::Soft},
        OccasionCase{"Test", AwardOccasions::TEST_AWARD, "Тестовая премия", 1000, "test",
                     AcquisitionType::Soft}),
    [](const ::testing::TestParamInfo<OccasionCase>& param) {
        // GoogleTest expects a std::string from this function, and a string_view does not convert
        // to one implicitly.
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace inkvale::test
