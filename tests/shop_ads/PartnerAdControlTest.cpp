/*
 * Checks the adapter between the game and the advertising service: how it registers itself, and
 * how one result from the service becomes one callback, a log line, an analytics event and, for a
 * finished rewarded video, a stored time. A show with a queued result completes inside the call;
 * without one it stays pending until the test delivers a result by hand. The adapter holds a
 * single pending placement with its callbacks, and a result is matched against that placement by
 * name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestGame.h"
#include "catalogue/LocalDateTimeText.h"

namespace inkvale::test {
namespace {

using namespace std::chrono;
using Entries = std::vector<EventParameters::Entry>;

// Collects the labels of the callbacks that ran, in order, so one comparison shows both that the
// right one ran and that no other did.
class PartnerAdControlTest : public AdsTestGame {
protected:
    PartnerAdControlTest() { setUpAds(); }

    std::vector<std::string> calls;
    PartnerAdControl::Action record(std::string what) {
        return [this, what = std::move(what)] { calls.push_back(what); };
    }
};

// Uses no fixture, because the fixture's constructor already builds an adapter and this test
// follows the registration of its own from start to end.
TEST(PartnerAdControlSetUpTest, InitialisesTheServiceWithTheAccountInTestModeWhenAsked) {
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        const Process process;
        ScriptedAdvertisingService ads;
        {
            // The inner scope ends the adapter's life before the service's, so the checks after it
            // can see that both the instance and the listener were cleared.
            const PartnerAdControl partner(ads, testMode);
            EXPECT_EQ(PartnerAdControl::instance(), &partner);
            EXPECT_EQ(ads.listener(), &partner);
            EXPECT_TRUE(ads.initialized());
            EXPECT_EQ(ads.accountId(), PartnerAdControl::ADS_ACCOUNT_ID);
            EXPECT_EQ(ads.testMode(), testMode);
        }
        EXPECT_EQ(PartnerAdControl::instance(), nullptr);
        EXPECT_EQ(ads.listener(), nullptr);
    }
}

TEST_F(PartnerAdControlTest, EachResultLogsAndRunsItsOwnActionAndShownOnesAreReported) {
    // Skipped counts as shown here: it is reported like Finished, and only Failed leaves no event.
    const struct {
        AdResult result;
        const char* line;
        std::vector<std::string> calls;
        bool reported;
    } table[] = {
        {AdResult::Finished, "The ad was successfully shown.", {"finished"}, true},
        {AdResult::Skipped, "The ad was skipped before reaching the end.", {"skipped"}, true},
        {AdResult::Failed, "The ad failed to be shown.", {"failed"}, false},
    };
    // Events pile up in the queue over the rows, so the expected size is a running total: 1, 2 and
    // still 2 after the failed row.
    std::size_t reportedSoFar = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        calls.clear();
        ads.queueResult(row.result);
        partner->showAd(PlacementEnum::skipableAd, "Башня", "Ирина Вельт", record("finished"),
                        record("failed"), record("skipped"));
        EXPECT_EQ(calls, row.calls);
        EXPECT_TRUE(logged("Showing ad with placement=skipableAd"));
        EXPECT_TRUE(logged(row.line));
        // By the time the call returns the result has been delivered and nothing is pending.
        EXPECT_FALSE(partner->pendingPlacement().has_value());
        if (row.reported) {
            ++reportedSoFar;
        }
        ASSERT_EQ(adShownEvents().size(), reportedSoFar);
        if (row.reported) {
            EXPECT_EQ(adShownEvents().back(), (Entries{{"questName", "Башня"},
                                                       {"author", "Ирина Вельт"},
                                                       {"placement", "skipableAd"},
                                                       {"type", "5"}}));
        }
    }
}

TEST_F(PartnerAdControlTest, AFinishedRewardedVideoRewardsFirstThenRecordsTheTimeAndReports) {
    setLocalTime(sys_days{2026y / March / 14} + 12h + 3min + 9s);
    // A value the preference would not hold, so a reward action that did not run cannot pass for
    // one that read "false".
    std::string timeSeenByReward = "unread";
    ads.queueResult(AdResult::Finished);
    partner->showRewardedAd(
        [&] {
            // Reads the preference from inside the reward action: it still says "false" and the
            // event queue is still empty, so the reward runs before the time is stored and the
            // event queued. A reward action that asks about the pause does not see this video yet.
            timeSeenByReward =
                PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME);
            EXPECT_TRUE(adShownEvents().empty());
        },
        record("failed"), record("skipped"));

    EXPECT_EQ(ads.shows(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(timeSeenByReward, "false");
    // Month, day and year, then the 24-hour local time set at the top of the test.
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME),
              "03/14/2026 12:03:09");
    EXPECT_EQ(
        adShownEvents(),
        (std::vector<Entries>{
            {{"questName", ""}, {"author", ""}, {"placement", "rewardedVideo"}, {"type", "3"}}}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PartnerAdControlTest, ASkippedOrFailedRewardedVideoRecordsNothing) {
    for (const AdResult result : {AdResult::Skipped, AdResult::Failed}) {
        SCOPED_TRACE(toString(result));
        calls.clear();
        ads.queueResult(result);
        partner->showRewardedAd(record("finished"), record("failed"), record("skipped"));
        // The labels given to record are the texts toString returns for the results, so the result
        // names the callback expected to run.
        EXPECT_EQ(calls, std::vector<std::string>{std::string(toString(result))});
    }
    // Unlike a skipped showAd, a skipped rewarded video is not reported, and it does not start the
    // pause.
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME), "false");
    EXPECT_TRUE(adShownEvents().empty());
}

TEST_F(PartnerAdControlTest, ANewShowReplacesTheCallbacksAndALateResultOfTheOldOneIsIgnored) {
    // No result is queued, so this show stays pending and the next one can take its place.
    partner->showAd(PlacementEnum::ShopOpen, "", "", record("first finished"),
                    record("first failed"), nullptr);
    ASSERT_EQ(partner->pendingPlacement(), std::optional<std::string>("ShopOpen"));
    partner->showAd(PlacementEnum::QuestFailed, "", "", record("second finished"),
                    record("second failed"), nullptr);

    // ShopOpen is no longer the pending placement, so neither the old callbacks nor the new ones
    // run.
    ads.raiseFinished("ShopOpen", AdResult::Finished);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(
        logged("Ad result finished for placement=ShopOpen that is not being shown; "
               "ignored"));

    // The second show is still pending after the ignored notice and receives its own result.
    ads.finishPending(AdResult::Failed);
    EXPECT_EQ(calls, std::vector<std::string>{"second failed"});
    // Delivered once: a repeated notice finds nothing pending.
    ads.raiseFinished("QuestFailed", AdResult::Failed);
    EXPECT_EQ(calls, std::vector<std::string>{"second failed"});
}

TEST_F(PartnerAdControlTest, AbsentCallbacksAreSkippedAndTheServicesOwnNoticesAreOnlyLogged) {
    // Skipped with no callbacks at all: the event is still queued, so reporting does not depend on
    // a callback being present.
    ads.queueResult(AdResult::Skipped);
    partner->showAd(PlacementEnum::skipableAd, "q", "a", nullptr, nullptr, nullptr);
    EXPECT_EQ(adShownEvents().size(), 1U);

    ads.raiseReady("rewardedVideo");
    ads.raiseError("network down");
    EXPECT_TRUE(logged("Ad is ready: placement=rewardedVideo"));
    EXPECT_TRUE(logged("Advertising service error: network down"));
    EXPECT_TRUE(logged("Ad started: placement=skipableAd"));
    // A service error goes to the information log and raises no error report.
    EXPECT_TRUE(reports().reports().empty());
}

TEST_F(PartnerAdControlTest, ReadinessIsTheServicesForTheRewardedPlacement) {
    EXPECT_FALSE(partner->isRewardedAdReady());
    // Readiness is kept per placement: a ready skipableAd says nothing about the rewarded video.
    ads.setReady("skipableAd", true);
    EXPECT_FALSE(partner->isRewardedAdReady());
    ads.setReady("rewardedVideo", true);
    EXPECT_TRUE(partner->isRewardedAdReady());
    // AdsControl gives the same answer because the fixture's set-up connected it to this adapter.
    EXPECT_TRUE(AdsControl::isRewardedAdReady());
}

}  // namespace
}  // namespace inkvale::test
