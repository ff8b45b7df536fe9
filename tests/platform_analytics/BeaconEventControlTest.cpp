/*
 * Checks the builders that turn game happenings into beacon events. A builder returns an action
 * that already holds the event's name and parameters; nothing is logged until the action runs, and
 * only then is the bound service looked up. Essence changes take a shorter path, where one call
 * picks the event from the sign of the amount and reports it at once, or not at all.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using Event = RecordingBeaconAnalytics::Event;

AnalyticsParameter text(const char* name, const char* value) {
    return {name, std::string(value)};
}
AnalyticsParameter number(const char* name, std::int64_t value) {
    return {name, value};
}

class BeaconEventControlTest : public GameProcessTest {
protected:
    RecordingBeaconAnalytics beacon;
    // Optional, so a test can take the service away.
    std::optional<Binding<BeaconAnalytics>> beaconBinding{std::in_place, beacon};
};

TEST_F(BeaconEventControlTest, EachBuilderLogsItsEventWithTheParametersInOrder) {
    // The builder is kept as a function and called inside the loop, so each action is made and run
    // after the recorder was cleared and under its own trace label.
    struct Case {
        const char* label;
        std::function<BeaconEventAction()> build;
        Event expected;
    };
    // The comparison is exact in names, values and order. Earning puts the currency name first and
    // the reason last, while spending starts with the item name, so the two lists are not
    // interchangeable. Strings such as essense have to match what the builders write, letter for
    // letter.
    const std::vector<Case> cases = {
        {"appOpen", [] { return BeaconEventControl::appOpen(); }, {"app_open", {}}},
        {"shopOpen", [] { return BeaconEventControl::shopOpen(); }, {"ShopOpen", {}}},
        {"tutorialBegin",
         [] { return BeaconEventControl::tutorialBegin("main"); },
         {"tutorial_begin", {text("type", "main")}}},
        {"tutorialComplete",
         [] { return BeaconEventControl::tutorialComplete("prequel"); },
         {"tutorial_complete", {text("type", "prequel")}}},
        {"postScore",
         [] { return BeaconEventControl::postScore(25); },
         {"post_score", {number("score", 25)}}},
        {"earnVirtualCurrency",
         [] { return BeaconEventControl::earnVirtualCurrency(30, "SocialButtonFirstTimePress"); },
         {"earn_virtual_currency",
          {text("virtual_currency_name", "essense"), number("value", 30),
           text("reason", "SocialButtonFirstTimePress")}}},
        {"spendVirtualCurrency",
         [] { return BeaconEventControl::spendVirtualCurrency(15, "QuestBuy"); },
         {"spend_virtual_currency",
          {text("item_name", "QuestBuy"), text("virtual_currency_name", "essense"),
           number("value", 15)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        beacon.clear();
        c.build().run();
        // An assertion, not an expectation: with no event recorded, the index on the next line
        // would read past the end.
        ASSERT_EQ(beacon.events().size(), 1u);
        EXPECT_EQ(beacon.events()[0], c.expected);
    }
}

TEST_F(BeaconEventControlTest, TheEventIsBuiltAtOnceAndLoggedOnlyWhenTheActionRuns) {
    std::string reason = "Purchase";
    const BeaconEventAction action = BeaconEventControl::earnVirtualCurrency(100, reason);
    // The action must hold its own copy of the text. If it kept a reference, the event would carry
    // the changed string.
    reason = "changed after building";
    EXPECT_TRUE(beacon.events().empty());
    EXPECT_EQ(action.eventName(), "earn_virtual_currency");
    ASSERT_EQ(action.parameters().size(), 3u);
    EXPECT_EQ(action.parameters()[2], text("reason", "Purchase"));

    // The call operator and run do the same thing, and an action is not used up by running: two
    // runs log two equal events.
    action();
    action.run();
    ASSERT_EQ(beacon.events().size(), 2u);
    EXPECT_EQ(beacon.events()[1].parameters[2], text("reason", "Purchase"));
}

TEST_F(BeaconEventControlTest, RunningWithoutABoundServiceFailsAndTheServicesFailureComesOut) {
    const BeaconEventAction action = BeaconEventControl::appOpen();
    // The same action fails for two different reasons. First the bound service throws and the
    // exception passes through; then the service is gone and the lookup fails. Building the action
    // earlier does not keep the service available.
    beacon.failWith("beacon refused app_open");
    EXPECT_THROW(action.run(), GameError);
    beaconBinding.reset();
    EXPECT_THROW(action.run(), GameError);
}

// The sign chooses the event and the amount is reported without it: 10 is earned, -7 is spent as
// 7. The context text becomes the reason when earning and the item name when spending.
TEST_F(BeaconEventControlTest, EssenceChangesAreReportedOnlyWhenNonZeroAndNotLoading) {
    struct Case {
        const char* label;
        std::int32_t amount;
        bool loading;
        std::vector<Event> expected;
    };
    const std::vector<Case> cases = {
        {"increase",
         10,
         false,
         {{"earn_virtual_currency",
           {text("virtual_currency_name", "essense"), number("value", 10),
            text("reason", "ctx")}}}},
        {"decrease",
         -7,
         false,
         {{"spend_virtual_currency",
           {text("item_name", "ctx"), text("virtual_currency_name", "essense"),
            number("value", 7)}}}},
        {"lowest amount",
         std::numeric_limits<std::int32_t>::min(),
         false,
         {{"spend_virtual_currency",
           {text("item_name", "ctx"), text("virtual_currency_name", "essense"),
            number("value", 2147483648LL)}}}},
        {"zero", 0, false, {}},
        {"increase while loading", 10, true, {}},
        {"decrease while loading", -7, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        beacon.clear();
        BeaconEventControl::reportEssenceChange(c.amount, "ctx", c.loading);
        EXPECT_EQ(beacon.events(), c.expected);
    }
}

}  // namespace
}  // namespace inkvale::test
