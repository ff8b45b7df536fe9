#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BalancesTest.h"
#include "catalogue/GameControl.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/Timer.h"
#include "catalogue/TimerCounter.h"
#include "catalogue/ValueTypeEnum.h"
#include "extras/ExtrasBehaviours.h"
#include "platform/DiskContentFiles.h"
#include "shop/ShopBehaviours.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

using Kind = RecordingItemAnalytics::Kind;

class InkTimerTest : public BalancesTest {
protected:
    static std::int32_t ink() { return GameControl::getValue(ValueTypeEnum::INK); }

    // The local wall clock `seconds` ago (negative: in the future).
    static LocalDateTimeText::WallClock ago(std::int64_t seconds) {
        return GameControl::localNow() - std::chrono::seconds{seconds};
    }
};

// The countdown run for the time away: the first ink after the seconds left, then one per
// reload time; the bottle caps the inks.
TEST_F(InkTimerTest, TheCatchUpCreditsTheTimeAway) {
    struct Case {
        std::int32_t startInk;
        std::int64_t away;
        std::int32_t secondsLeft;
        std::int32_t expectedInk;
        std::int32_t expectedCountdown;
    };
    const std::vector<Case> cases{
        {0, 500, 600, 0, 100},
        {0, 600, 600, 1, 1800},
        {0, 4000, 600, 2, 200},
        {0, 0, 600, 0, 600},
        {1, 2399, 600, 2, 1},
        {3, 2400, 600, 5, RELOAD},    // filled up: the countdown waits at the full interval
        {3, 100000, 600, 5, RELOAD},  // capped by the bottle
        {5, 4000, 600, 5, RELOAD},    // full already: nothing computed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startInk) + " ink, " + std::to_string(c.away) + " s away");
        setInk(c.startInk);
        GameControl::loadTimer(ago(c.away), c.secondsLeft);
        EXPECT_EQ(ink(), c.expectedInk);
        EXPECT_EQ(Timer::getSecondsLeftInt(), c.expectedCountdown);
    }
}

TEST_F(InkTimerTest, ACatchUpWithAFullBottleKeepsTheCountdownAsItWas) {
    setInk(7);  // restored above the bottle
    Timer::inksReachedLimit(false);
    Timer::setSecondsLeft(321.0F);
    GameControl::loadTimer(ago(5000), 450);
    EXPECT_EQ(ink(), 7);
    EXPECT_EQ(Timer::getSecondsLeftInt(), 450);
}

TEST_F(InkTimerTest, AClockTurnedBackCountsAsNoTimeAway) {
    for (const std::int64_t back : {1, 30, 86400 * 3}) {
        SCOPED_TRACE(back);
        setInk(1);
        GameControl::loadTimer(ago(-back), 600);
        EXPECT_EQ(ink(), 1);
        EXPECT_EQ(Timer::getSecondsLeftInt(), 600);
    }
}

TEST_F(InkTimerTest, RestoredInkIsReportedAsRestoredByTime) {
    setInk(0);
    GameControl::loadTimer(ago(4000), 600);
    ASSERT_EQ(items.events().size(), 1U);
    EXPECT_EQ(items.events()[0].kind, Kind::ItemAcquired);
    EXPECT_EQ(items.events()[0].item.context, "RestoredByTime");
    EXPECT_EQ(items.events()[0].item.amount, 2);
}

TEST_F(InkTimerTest, TheSavedQuitTimeIsReadInEitherForm) {
    time.setUtc(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{12});
    for (const char* saved : {"03/14/2026 11:00:00", "14.03.2026 11:00:00", "3/14/2026 11:00:00"}) {
        SCOPED_TRACE(saved);
        setInk(0);
        GameControl::loadTimer(std::string_view(saved), 600);  // 3600 s away
        EXPECT_EQ(ink(), 2);
        EXPECT_EQ(Timer::getSecondsLeftInt(), 600);
    }
    EXPECT_THROW(GameControl::loadTimer(std::string_view("вчера"), 600), GameError);
}

TEST_F(InkTimerTest, LeavingAndReturningCatchesUpOnceForTheWholeAbsence) {
    loadScene("ScenarioScene");
    setInk(0);
    Timer::setSecondsLeft(600.0F);
    GameControl::handleTimerOnDisplayChange(false);
    time.advance(4000.0);
    Timer::tick(1.0F);  // the held countdown does not move while the screen is away
    EXPECT_EQ(Timer::getSecondsLeftInt(), 600);
    GameControl::handleTimerOnDisplayChange(true);
    EXPECT_EQ(ink(), 2);
    EXPECT_EQ(Timer::getSecondsLeftInt(), 200);
    EXPECT_EQ(GameControl::getQuitTime(), std::nullopt);

    GameControl::handleTimerOnDisplayChange(true);  // back again without having gone
    EXPECT_EQ(ink(), 2);
}

TEST_F(InkTimerTest, TheDisplaySwitchWaitsForTheSaveAndIgnoresGoldInk) {
    PrefsControl::setPrefsLoaded(false);
    GameControl::handleTimerOnDisplayChange(false);
    EXPECT_EQ(GameControl::getQuitTime(), std::nullopt);

    PrefsControl::setPrefsLoaded(true);
    GameControl::handleTimerOnDisplayChange(false);
    ownGold(PrefsEnum::GOLD_INK);  // bought while away
    time.advance(4000.0);
    GameControl::handleTimerOnDisplayChange(true);
    EXPECT_EQ(GameControl::getQuitTime(), std::nullopt);
    EXPECT_FALSE(Timer::displayAway());
    EXPECT_EQ(ink(), 0);
    GameControl::handleTimerOnDisplayChange(false);
    EXPECT_EQ(GameControl::getQuitTime(), std::nullopt);
}

// The game's real scenes: the scene switch tells the timer when the main screen goes and
// comes back, as app/ wires it.
class InkTimerSceneTest : public InkTimerTest {
protected:
    InkTimerSceneTest() : content(INKVALE_CONTENT_DIR) {
        Resources::current().bind(content);
        SceneManager::current().bind(content);
        // The other scene is the shipped shop, whose controller it attaches.
        registerShopBehaviours(BehaviourRegistry::current());
        // The shipped scene attaches the extras' screen behaviours too.
        registerExtrasBehaviours(BehaviourRegistry::current());
        loadScene("ScenarioScene");
    }

    DiskContentFiles content;
    const SceneControl::TimerDisplayBinding timerDisplay{&GameControl::handleTimerOnDisplayChange};
};

TEST_F(InkTimerSceneTest, TimeSpentInAnotherSceneIsCreditedOnReturn) {
    setInk(0);
    Timer::setSecondsLeft(600.0F);
    SceneControl::pauseGameWithScene(TScenes::ShopScene);
    EXPECT_TRUE(Timer::displayAway());
    time.advance(4000.0);
    SceneControl::resumeMainScene();
    EXPECT_FALSE(Timer::displayAway());
    EXPECT_EQ(ink(), 2);
    EXPECT_EQ(Timer::getSecondsLeftInt(), 200);
}

// The shipped main scene carries the countdown, so ink refills while the player is on it:
// nothing before the load gave the countdown its seconds, then an ink when they run out.
TEST_F(InkTimerSceneTest, TheMainSceneRefillsInkAsTheCountdownRunsOut) {
    SceneManager::current().attach(loop);
    setInk(0);
    loop.advance(1.0);
    EXPECT_EQ(ink(), 0) << "a countdown never given its seconds hands out no ink";

    Timer::setSecondsLeft(2.0F);
    loop.advance(1.0);
    EXPECT_EQ(ink(), 0);
    loop.advance(1.1);
    EXPECT_EQ(ink(), 1);
    EXPECT_GT(Timer::secondsLeft(), static_cast<float>(RELOAD) - 0.2F) << "and it starts again";
    SceneManager::current().detach();
}

// The countdown itself, ticking with the main screen's fixed tick.
class InkCountdownTest : public InkTimerTest {
protected:
    InkCountdownTest() {
        files.addFile("scenes/ScenarioScene.xml",
                      std::string(MAIN_SCENE)
                          .replace(std::string(MAIN_SCENE).find("<element name=\"TopBar\">"),
                                   std::string("<element name=\"TopBar\">").size(),
                                   "<element name=\"TopBar\"><behaviour type=\"Timer\"/>"));
        SceneManager::current().attach(loop);
        loadScene("ScenarioScene");
    }
    ~InkCountdownTest() override { SceneManager::current().detach(); }
};

TEST_F(InkCountdownTest, EachTickCountsDownAndShowsTheTimeLeft) {
    setInk(1);
    Timer::setSecondsLeft(3725.7F);
    loop.advance(0.5);
    EXPECT_NEAR(Timer::secondsLeft(), 3725.2F, 0.03F);
    EXPECT_EQ(label("ScenarioScene", "TimerText"), "01:02:05");
}

TEST_F(InkCountdownTest, AtZeroOneInkIsAddedAndTheCountdownRestarts) {
    setInk(1);
    Timer::setSecondsLeft(1.0F);
    loop.advance(1.1);
    EXPECT_EQ(ink(), 2);
    EXPECT_GT(Timer::secondsLeft(), static_cast<float>(RELOAD) - 0.2F);
    ASSERT_EQ(items.events().size(), 1U);
    EXPECT_EQ(items.events()[0].item.context, "RestoredByTime");
}

TEST_F(InkCountdownTest, AFullBottleOrGoldInkStopsTheCountdown) {
    setInk(BOTTLE);
    loop.advance(1.0);
    EXPECT_EQ(Timer::secondsLeft(), static_cast<float>(RELOAD));

    setInk(1);
    Timer::setSecondsLeft(100.0F);
    ownGold(PrefsEnum::GOLD_INK);
    loop.advance(1.0);
    EXPECT_TRUE(Timer::limitReached());
    EXPECT_NEAR(Timer::secondsLeft(), 99.98F, 0.001F);  // the tick that found it still ran
    EXPECT_EQ(ink(), 1);
}

TEST_F(InkTimerTest, TheSecondsLeftAreRoundedUp) {
    Timer::setSecondsLeft(99.2F);
    EXPECT_EQ(Timer::getSecondsLeftInt(), 100);
    Timer::setSecondsLeft(42.0F);
    EXPECT_EQ(Timer::getSecondsLeftInt(), 42);
}

// --- TimerCounter --------------------------------------------------------------------------

class TimerCounterTest : public BalancesTest {
protected:
    TimerCounterTest() : counter(host.add<TimerCounter>()) { host.add<Text>(); }

    Element host{"OfferTimer"};
    TimerCounter& counter;
    int fallBacks = 0;
};

TEST_F(TimerCounterTest, ItShowsDaysHoursMinutesAndSeconds) {
    counter.init(90061.5F, [this] { ++fallBacks; });
    counter.tick(0.02F);
    EXPECT_EQ(host.get<Text>()->text, "01д 01:01:01");
    EXPECT_EQ(fallBacks, 0);
}

// A shop promotion runs for days: an hour of fixed ticks takes an hour off its clock.
TEST_F(TimerCounterTest, ALongCountdownKeepsTimeOverManyTicks) {
    counter.init(172800.0F, [this] { ++fallBacks; });
    for (int tick = 0; tick < 180000; ++tick) {
        counter.fixedUpdate();
    }
    EXPECT_EQ(host.get<Text>()->text, "01д 23:00:00");
    EXPECT_NEAR(counter.seconds(), 169200.0F, 0.05F);
}

TEST_F(TimerCounterTest, NearZeroItStopsAndRunsItsActionOnEveryTick) {
    counter.init(0.15F, [this] { ++fallBacks; });
    counter.tick(0.02F);
    counter.tick(0.02F);
    counter.tick(0.02F);  // 0.09 left: within 0.1 of zero from the next tick
    EXPECT_EQ(fallBacks, 0);
    counter.tick(0.02F);
    counter.tick(0.02F);
    EXPECT_EQ(fallBacks, 2);
    EXPECT_NEAR(counter.seconds(), 0.09F, 0.001F);
}

}  // namespace
}  // namespace inkvale::test
