/*
 * Drives the static AdsControl over a scripted advertising service and checks which requests reach
 * the service, which are refused and what is stored afterwards. A test opens or closes the gates
 * through preferences, running settings and virtual time, queues the result the service is to
 * give, then calls AdsControl. The outcome is read from the recorded shows, the log, the queued
 * analytics events and two callback counters. Preferences, settings and the last-shown time
 * outlive a single call, so loops over table rows put back whatever the previous row changed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestGame.h"
#include "catalogue/LocalDateTimeText.h"

namespace inkvale::test {
namespace {

using namespace std::chrono;
using Shows = std::vector<std::string>;

// Starts the clock at 09:00 on 14 March 2026. Later expectations depend on it: a promotion shown
// without moving the clock stores day 14, and 13 stands for yesterday.
class AdsControlTest : public AdsTestGame {
protected:
    AdsControlTest() {
        setLocalTime(sys_days{2026y / March / 14} + 9h);
        setUpAds();
    }

    // The warm-up is over: interstitials and promotions may come.
    static void warmedUp() {
        // Takes the limit from the running settings at the moment of the call, so a test that
        // replaces the settings has to do that first.
        PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, Settings::running().SHOW_AD_AFTER);
    }

    // Every promotion condition holds for the placement.
    static void promotionsAllowedAt(std::vector<std::string> placements) {
        // Opens the warm-up, list and version gates. Marks left by an earlier promotion and the
        // paying-player flag stay as they are, so a test that has already shown a promotion must
        // clear its marks itself.
        warmedUp();
        Settings::running().LIST_OF_ALLOWED_PLACEMENTS = std::move(placements);
        // The minimum is inclusive: a version equal to it passes, and one above it closes the
        // gate.
        Settings::running().MIN_APP_VERSION_FOR_PROMO = AppInfo::versionNumber();
    }

    // Stores the time in the same text form that a finished video leaves behind, for example
    // 03/14/2026 12:00:00, so the pause can be tested without showing a video.
    static void rewardedWatchedAt(sys_seconds time) {
        PrefsControl::savePlayerPref(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME,
                                     LocalDateTimeText::format(time));
    }

    // Two separate counters let a test tell "neither action ran" from "the wrong one ran".
    int rewards = 0;
    int failures = 0;
    AdsControl::Action reward() {
        return [this] { ++rewards; };
    }
    AdsControl::Action failure() {
        return [this] { ++failures; };
    }
};

// --- Interstitials ------------------------------------------------------------------------

TEST_F(AdsControlTest, TheWarmUpCountsToShowAdAfterAndTheStartAfterItShowsAnAd) {
    // One below the limit. The call that raises 149 to 150 shows nothing itself; the next call
    // finds 150 and shows the ad.
    PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, 149);
    AdsControl::showAd(PlacementEnum::skipableAd, "Башня", "Ирина Вельт");
    EXPECT_TRUE(ads.shows().empty());
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::ADS_COUNTER), 150);
    EXPECT_TRUE(logged("Counter of ad increased and now=150"));

    ads.queueResult(AdResult::Finished);
    AdsControl::showAd(PlacementEnum::skipableAd, "Башня", "Ирина Вельт");
    EXPECT_EQ(ads.shows(), Shows{"skipableAd"});
    // The counter stays at the limit after an ad instead of starting over, so later ads need no
    // second warm-up.
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::ADS_COUNTER), 150);
    EXPECT_EQ(AdsControl::lastTimeAdShown(), sys_days{2026y / March / 14} + 9h);
    ASSERT_EQ(adShownEvents().size(), 1U);
    EXPECT_EQ(adShownEvents()[0][0], (EventParameters::Entry{"questName", "Башня"}));
}

TEST_F(AdsControlTest, TheSetUpStartsThePauseIn2018SoTheFirstAdOfARunIsNotDelayed) {
    // The set-up date lies more than eight years before the fixture's clock, far beyond the pause
    // of 300 seconds.
    EXPECT_EQ(AdsControl::lastTimeAdShown(), sys_days{2018y / January / 1});
    warmedUp();
    EXPECT_TRUE(AdsControl::timeToAd());
}

TEST_F(AdsControlTest, TwoStartsMoreThanThePauseApartShowTwoAdsFewerSecondsShowOne) {
    // The pause is inclusive at its end: 299 seconds after the first ad the second is refused, at
    // exactly 300 it is shown.
    const struct {
        double secondsApart;
        std::size_t ads;
    } table[] = {{200.0, 1}, {299.0, 1}, {300.0, 2}, {301.0, 2}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.secondsApart);
        // Puts the last-shown time back to 2018, so the ad of the previous row cannot hold back
        // the first ad of this one.
        AdsControl::setUp();
        // One result for each of the two calls. A row with one ad leaves the second unused, which
        // does no harm because they are all Finished.
        ads.queueResult(AdResult::Finished);
        ads.queueResult(AdResult::Finished);
        // The service's list of shows grows over the whole test, so a row counts only what it
        // added.
        const std::size_t before = ads.shows().size();
        warmedUp();
        AdsControl::showAd(PlacementEnum::skipableAd, "Башня", "");
        const sys_seconds firstShown = AdsControl::lastTimeAdShown();
        passSeconds(row.secondsApart);
        AdsControl::showAd(PlacementEnum::skipableAd, "Башня", "");
        EXPECT_EQ(ads.shows().size() - before, row.ads);
        if (row.ads == 1) {
            // The line carries this row's own first time, and the clock moves on between rows, so
            // a line logged by an earlier row cannot satisfy the check.
            EXPECT_TRUE(logged("Last time ad shown time=" + LocalDateTimeText::format(firstShown) +
                               ", showing time is not passed yet 300"));
            // A refused request does not restart the pause; otherwise frequent requests would keep
            // pushing the next ad away.
            EXPECT_EQ(AdsControl::lastTimeAdShown(), firstShown);
        }
        passSeconds(1000.0);
    }
}

TEST_F(AdsControlTest, WithoutTheAdapterTheSetUpLogsAnErrorAndAdsAreLoggedFailures) {
    // Destroying the adapter clears PartnerAdControl::instance(). The fixture has already set the
    // ads up once with it, so the set-up has to run again to notice that it is gone.
    partner.reset();
    AdsControl::setUp();
    ASSERT_FALSE(log.errorLines().empty());
    EXPECT_EQ(log.errorLines().back(), "Partner ads control not found!");

    warmedUp();
    // The missing adapter ends in the error log, not in an exception that reaches the caller.
    AdsControl::showAd(PlacementEnum::skipableAd, "Башня", "");
    EXPECT_TRUE(
        log.errorLines().back().starts_with("Error during quest ad Partner ads control "
                                            "not found!"))
        << log.errorLines().back();
    // The failure action comes before the reward here, while PartnerAdControl::showRewardedAd
    // takes the finished action first.
    AdsControl::showRewardedAds(failure(), reward(), true);
    EXPECT_TRUE(log.errorLines().back().starts_with("Error during showing rewarded ad"));
    EXPECT_FALSE(AdsControl::isRewardedAdReady());
    // Neither action ran, so a caller gets no callback at all when the adapter is absent.
    EXPECT_EQ(rewards + failures, 0);
}

// --- Rewarded videos ----------------------------------------------------------------------

TEST_F(AdsControlTest, AVideoWatchedAtNoonRefusesAt1207WithTheRemainingTimeUnlessForced) {
    const sys_seconds noon = sys_days{2026y / March / 14} + 12h;
    rewardedWatchedAt(noon);
    // Seven minutes are gone and the toast below promises three more, which makes the default
    // pause ten minutes.
    setLocalTime(noon + 7min);

    AdsControl::showRewardedAds(failure(), reward(), false);
    EXPECT_TRUE(ads.shows().empty());
    EXPECT_EQ(toast(), "Рекламу можно будет посмотреть через:\n03 мин 00 сек");
    EXPECT_FALSE(AdsControl::rewardedAdIsAllowed(false));

    ads.queueResult(AdResult::Finished);
    // Forcing skips the pause but not its restart: the stored time moves from 12:00 to 12:07.
    AdsControl::showRewardedAds(failure(), reward(), true);
    EXPECT_EQ(ads.shows(), Shows{"rewardedVideo"});
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME),
              LocalDateTimeText::format(noon + 7min));
}

TEST_F(AdsControlTest, ThePauseEndsAfterRewardedAdReloadTimeSeconds) {
    // With no video watched yet the preference reads "false" instead of a date, and that counts as
    // allowed.
    EXPECT_TRUE(AdsControl::rewardedAdIsAllowed(true));
    const sys_seconds watched = sys_days{2026y / March / 14} + 12h;
    rewardedWatchedAt(watched);
    Settings::running().REWARDED_AD_RELOAD_TIME = 90;
    // The last second belongs to the allowed side: with a pause of 90 seconds, 89 is refused and
    // 90 passes.
    const struct {
        seconds later;
        bool allowed;
    } table[] = {{89s, false}, {90s, true}, {91s, true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.later.count());
        setLocalTime(watched + row.later);
        EXPECT_EQ(AdsControl::rewardedAdIsAllowed(false), row.allowed);
    }
    // The refusal at 89 seconds raised no toast, unlike a refused showRewardedAds, which tells the
    // player how long to wait.
    EXPECT_FALSE(MessageControl::isToastShowing());
}

TEST_F(AdsControlTest, TheRemainingTimeShowsTheMinutesAndSecondsOfTheSpan) {
    // The minutes are those within the hour: 3725 seconds are 1 h 2 min 5 s, and the text gives 02
    // and 05.
    const struct {
        std::int64_t seconds;
        const char* text;
    } table[] = {{180, "03 мин 00 сек"},
                 {59, "00 мин 59 сек"},
                 {599, "09 мин 59 сек"},
                 {3725, "02 мин 05 сек"}};
    for (const auto& row : table) {
        EXPECT_EQ(AdsControl::remainingTimeText(row.seconds), row.text) << row.seconds;
    }
}

TEST_F(AdsControlTest, ASkippedVideoGivesNoRewardAndNoFailureAFailedOneRunsTheFailure) {
    ads.queueResult(AdResult::Skipped);
    AdsControl::showRewardedAds(failure(), reward(), false);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(logged("The ad was skipped before reaching the end."));

    // This second unforced request gets through because the skipped video did not start the pause.
    ads.queueResult(AdResult::Failed);
    AdsControl::showRewardedAds(failure(), reward(), false);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME), "false");
}

TEST_F(AdsControlTest, APromotionTakesTheVideosPlaceWhenItsGateAllowsIt) {
    promotionsAllowedAt({"RewardedAdPromo"});
    for (const AdResult result : {AdResult::Finished, AdResult::Skipped}) {
        SCOPED_TRACE(toString(result));
        // The previous pass marked both the placement and the day, and either mark alone would
        // send this request to the video.
        PrefsControl::deleteLocalPlayerPref("RewardedAdPromo");
        PrefsControl::deleteLocalPlayerPref("LAST_DAY_PROMO_SHOWN");
        const int before = rewards;
        ads.queueResult(result);
        AdsControl::showRewardedAds(failure(), reward(), false);
        EXPECT_EQ(ads.shows().back(), "RewardedAdPromo");
        // A skipped promotion still earns the reward, whereas a skipped video earns nothing.
        EXPECT_EQ(rewards, before + 1);
        EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool("RewardedAdPromo"));
        EXPECT_EQ(PrefsControl::getLocalPlayerPrefInt("LAST_DAY_PROMO_SHOWN"), 14);
        // A promotion is no video: the video pause does not start.
        EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME),
                  "false");
    }

    // Presented today: the next request gets the video.
    ads.queueResult(AdResult::Finished);
    AdsControl::showRewardedAds(failure(), reward(), false);
    EXPECT_EQ(ads.shows().back(), "rewardedVideo");

    PrefsControl::deleteLocalPlayerPref("RewardedAdPromo");
    PrefsControl::deleteLocalPlayerPref("LAST_DAY_PROMO_SHOWN");
    ads.queueResult(AdResult::Failed);
    // The video just watched started its own pause, so this request is forced.
    AdsControl::showRewardedAds(failure(), reward(), true);
    EXPECT_EQ(ads.shows().back(), "RewardedAdPromo");
    EXPECT_EQ(failures, 1);
    // A failed promotion leaves no mark, so the placement is not used up for the campaign.
    EXPECT_FALSE(PrefsControl::getLocalPlayerPrefBool("RewardedAdPromo"));
}

TEST_F(AdsControlTest, AdvertisingRemovalStopsNeitherRewardedVideosNorPromotions) {
    Settings::running().adBlocked = true;
    PrefsControl::savePlayerPref(PrefsEnum::ADD_BLOCK, true);
    // RewardedAdPromo is not allowed at this point, so the request goes to the video; the
    // promotion is tried separately below.
    ads.queueResult(AdResult::Finished);
    AdsControl::showRewardedAds(failure(), reward(), false);
    EXPECT_EQ(rewards, 1);

    promotionsAllowedAt({"ShopOpen"});
    ads.queueResult(AdResult::Finished);
    AdsControl::showPartnerIapPromo(PlacementEnum::ShopOpen, failure());
    EXPECT_EQ(ads.shows().back(), "ShopOpen");
}

// --- Promotions ---------------------------------------------------------------------------

TEST_F(AdsControlTest, APromotionNeedsEachOfItsSixConditions) {
    // Each row closes one gate while the other five stay open.
    const struct {
        const char* broken;
        std::function<void()> breakIt;
    } table[] = {
        {"the warm-up is not over",
         [] { PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, 149); }},
        {"a paying player while purchasers see none",
         [] {
             // The flag alone closes nothing: the next test sets it, leaves the setting at its
             // default and still gets a promotion.
             PrefsControl::savePlayerPref(PrefsEnum::PURCHASING_PLAYER, true);
             Settings::running().SHOW_PARTNER_PROMO_TO_PURCHASERS = false;
         }},
        {"the placement is not in the list",
         [] {
             Settings::running().LIST_OF_ALLOWED_PLACEMENTS = {"QuestFailed", ""};
         }},
        {"presented there in this campaign",
         [] { PrefsControl::saveLocalPlayerPrefBool("ShopOpen", true); }},
        {"a promotion was presented today",
         [] { PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_DAY_PROMO_SHOWN, 14); }},
        {"the app is older than the promotions want",
         [] { Settings::running().MIN_APP_VERSION_FOR_PROMO = AppInfo::versionNumber() + 1; }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.broken);
        // The reset must come before promotionsAllowedAt, which writes the list and the version
        // into these same settings. The paying-player flag is not in the local store, so deleteAll
        // does not cover it.
        Settings::running() = SettingsRunningValues{};
        PrefsControl::savePlayerPref(PrefsEnum::PURCHASING_PLAYER, false);
        localStore.deleteAll();
        promotionsAllowedAt({"QuestFailed", "ShopOpen"});
        // Yesterday's day number, which shows that a stored day closes the gate only when it
        // equals today's.
        PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_DAY_PROMO_SHOWN, 13);
        // Proves the gate is open before the row breaks it, so the refusal below comes from that
        // one condition.
        ASSERT_TRUE(AdsControl::isTimeForShowPromo(PlacementEnum::ShopOpen));

        row.breakIt();
        EXPECT_FALSE(AdsControl::isTimeForShowPromo(PlacementEnum::ShopOpen));
        const std::size_t before = ads.shows().size();
        AdsControl::showPartnerIapPromo(PlacementEnum::ShopOpen, failure());
        EXPECT_EQ(ads.shows().size(), before);
    }
    // A refusal is silent: the failure action is for a promotion that was tried and failed.
    EXPECT_EQ(failures, 0);
}

TEST_F(AdsControlTest, PayingPlayersSeePromotionsWhileTheSettingAllowsIt) {
    promotionsAllowedAt({"ShopOpen"});
    PrefsControl::savePlayerPref(PrefsEnum::PURCHASING_PLAYER, true);
    EXPECT_TRUE(AdsControl::isTimeForShowPromo(PlacementEnum::ShopOpen));
}

TEST_F(AdsControlTest, WithTheDefaultMinimumVersionNoPromotionIsEverShown) {
    warmedUp();
    std::vector<std::string> every;
    for (const PlacementEnum placement : allPlacementEnums()) {
        every.emplace_back(toString(placement));
    }
    Settings::running().LIST_OF_ALLOWED_PLACEMENTS = every;
    // Guards the premise of the test. With every placement listed and the warm-up over, it is this
    // default, above the app's own version, that keeps the gate closed.
    ASSERT_EQ(Settings::running().MIN_APP_VERSION_FOR_PROMO, 100000);
    for (const PlacementEnum placement : allPlacementEnums()) {
        EXPECT_FALSE(AdsControl::isTimeForShowPromo(placement)) << toString(placement);
        AdsControl::showPartnerIapPromo(placement, failure());
    }
    EXPECT_TRUE(ads.shows().empty());
}

TEST_F(AdsControlTest, AShownPromotionMarksItsPlacementAndTheDayAFailedOneRunsTheFailure) {
    promotionsAllowedAt({"ShopOpen", "QuestFailed", "QuestPassed"});
    const struct {
        PlacementEnum placement;
        AdResult result;
        bool marked;
    } table[] = {
        {PlacementEnum::ShopOpen, AdResult::Finished, true},
        {PlacementEnum::QuestFailed, AdResult::Skipped, true},
        {PlacementEnum::QuestPassed, AdResult::Failed, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(toString(row.placement));
        // The day mark would block the next row. The placement marks can stay, since each row uses
        // a different placement.
        PrefsControl::deleteLocalPlayerPref("LAST_DAY_PROMO_SHOWN");
        ads.queueResult(row.result);
        AdsControl::showPartnerIapPromo(row.placement, failure());
        EXPECT_EQ(ads.shows().back(), toString(row.placement));
        EXPECT_EQ(PrefsControl::getLocalPlayerPrefBool(toString(row.placement)), row.marked);
        // A deleted day reads as 0, which is no day of a month.
        EXPECT_EQ(PrefsControl::getLocalPlayerPrefInt("LAST_DAY_PROMO_SHOWN"), row.marked ? 14 : 0);
    }
    EXPECT_EQ(failures, 1);
    // Each shown promotion reports as an ad of its placement.
    ASSERT_EQ(adShownEvents().size(), 2U);
    // Index 1 is the skipped QuestFailed promotion, so a skipped one is reported as well; the
    // failed one adds no event.
    EXPECT_EQ(adShownEvents()[1][2], (EventParameters::Entry{"placement", "QuestFailed"}));
}

TEST_F(AdsControlTest, ThePromotionDayIsComparedByTheDayOfTheMonthOnly) {
    promotionsAllowedAt({"ShopOpen", "QuestFailed"});
    setLocalTime(sys_days{2026y / March / 5} + 18h);
    ads.queueResult(AdResult::Finished);
    AdsControl::showPartnerIapPromo(PlacementEnum::ShopOpen, failure());
    ASSERT_EQ(PrefsControl::getLocalPlayerPrefInt("LAST_DAY_PROMO_SHOWN"), 5);

    // Only the 5 is stored, so 5 April 2026 and 5 March 2027 are refused like the same evening,
    // while midnight on 6 March already opens the gate. QuestFailed is asked because ShopOpen now
    // carries its own mark.
    const struct {
        sys_seconds when;
        bool allowed;
    } table[] = {
        {sys_days{2026y / March / 5} + 23h + 59min, false}, {sys_days{2026y / March / 6}, true},
        {sys_days{2026y / April / 5} + 10h, false},         {sys_days{2027y / March / 5}, false},
        {sys_days{2026y / April / 4} + 10h, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(LocalDateTimeText::format(row.when));
        setLocalTime(row.when);
        EXPECT_EQ(AdsControl::isTimeForShowPromo(PlacementEnum::QuestFailed), row.allowed);
    }
}

TEST_F(AdsControlTest, TimePassedIsWholeSecondsRoundedDown) {
    const sys_seconds from = sys_days{2026y / March / 14} + 9h;
    // 2.999 seconds count as 2, and half a second before the start counts as -1, not 0: the value
    // is rounded down, not cut towards zero.
    game.host().virtualTime()->setUtc(system_clock::time_point(from) + 2999ms);
    EXPECT_EQ(AdsControl::getTimePassedInSeconds(from), 2);
    game.host().virtualTime()->setUtc(system_clock::time_point(from) - 500ms);
    EXPECT_EQ(AdsControl::getTimePassedInSeconds(from), -1);
}

}  // namespace
}  // namespace inkvale::test
