/*
 * Checks how the two analytics services are bound and looked up, and how their recording fakes
 * behave when told to fail. Bindings belong to the current game process and last as long as their
 * Binding object, while the fakes are plain objects that can outlive both.
 */
#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"

namespace inkvale::test {
namespace {

TEST(AnalyticsServicesTest, UnboundServicesFailNamingWhatIsMissing) {
    Process process;
    EXPECT_FALSE(AnalyticsServices::hasBeacon());
    EXPECT_FALSE(AnalyticsServices::hasItems());
    // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
    // exception and checks its type. If the lookup did not throw at all, the outer macro would
    // fail the test.
    EXPECT_THROW(
        {
            try {
                AnalyticsServices::beacon();
            } catch (const GameError& error) {
                EXPECT_STREQ(error.what(),
                             "No inkvale::BeaconAnalytics is bound in this game process");
                throw;
            }
        },
        GameError);
    EXPECT_THROW(
        {
            try {
                AnalyticsServices::items();
            } catch (const GameError& error) {
                EXPECT_STREQ(error.what(),
                             "No inkvale::ItemAnalytics is bound in this game process");
                throw;
            }
        },
        GameError);
}

TEST(AnalyticsServicesTest, BindingBelongsToTheProcessAndEndsWithItsBinding) {
    RecordingBeaconAnalytics beacon;
    RecordingItemAnalytics items;
    Process outer;
    {
        const Binding<BeaconAnalytics> beaconBinding(beacon);
        const Binding<ItemAnalytics> itemsBinding(items);
        EXPECT_EQ(&AnalyticsServices::beacon(), &beacon);
        EXPECT_EQ(&AnalyticsServices::items(), &items);
        {
            // A nested process starts without bindings even though those of the outer one are
            // still alive. When it ends the outer process is current again and its services are
            // found as before.
            Process inner;
            EXPECT_FALSE(AnalyticsServices::hasBeacon());
            EXPECT_FALSE(AnalyticsServices::hasItems());
        }
        EXPECT_TRUE(AnalyticsServices::hasBeacon());
    }
    EXPECT_FALSE(AnalyticsServices::hasBeacon());
    EXPECT_FALSE(AnalyticsServices::hasItems());
}

// A fake set to fail throws before it records anything, so a test can trust that an event in the
// list was really accepted.
TEST(RecordingAnalyticsTest, FailingFakesThrowAndRecordNothingUntilCleared) {
    RecordingBeaconAnalytics beacon;
    RecordingItemAnalytics items;
    beacon.failWith("beacon down");
    items.failWith("items down");
    EXPECT_THROW(beacon.logEvent("app_open", {}), GameError);
    EXPECT_THROW(items.levelUp("Глава 1"), GameError);
    EXPECT_TRUE(beacon.events().empty());
    EXPECT_TRUE(items.events().empty());

    // Passing nullopt ends the failure, and the same objects then record as usual.
    beacon.failWith(std::nullopt);
    items.failWith(std::nullopt);
    beacon.logEvent("app_open", {});
    items.itemSpent(ItemEvent{AcquisitionType::Soft, "x", 1, "INK", 0, "Resource", {}, {}});
    items.levelUp("Глава 1");
    EXPECT_EQ(beacon.eventsNamed("app_open").size(), 1u);
    // items filters by kind, so the spent event does not appear among the acquired ones, while
    // events holds everything in order and ends with the level event.
    ASSERT_EQ(items.items(RecordingItemAnalytics::Kind::ItemSpent).size(), 1u);
    EXPECT_EQ(items.items(RecordingItemAnalytics::Kind::ItemSpent)[0].itemId, "INK");
    EXPECT_TRUE(items.items(RecordingItemAnalytics::Kind::ItemAcquired).empty());
    EXPECT_EQ(items.events().back().questName, "Глава 1");
}

}  // namespace
}  // namespace inkvale::test
