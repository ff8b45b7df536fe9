/*
 * Checks the sender that stands between the game and the item analytics service. For item events
 * it refuses negative amounts, writes one log line if analytics logs are on, then passes the event
 * to the bound service; level events carry just the quest name. The service used here notes how
 * many log lines exist at each call, which makes the order of logging and sending visible.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/ItemAnalytics.h"
#include "platform/analytics/ItemEventSender.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

// Notes, at each event, how many log lines came before it, so the tests can see that the
// ANALYTICS line is written first.
class LogWatchingItemAnalytics final : public ItemAnalytics {
public:
    // Keeps a reference to the log, not a copy, so the sink has to outlive this object and each
    // count is taken from its current state.
    explicit LogWatchingItemAnalytics(const RecordingLogSink& log) : log_(log) {}

    struct Seen {
        std::string kind;
        ItemEvent event;
        std::string quest;
        std::size_t linesBefore = 0;
    };

    void itemAcquired(const ItemEvent& event) override { note("acquired", event, {}); }
    void itemSpent(const ItemEvent& event) override { note("spent", event, {}); }
    void levelUp(std::string_view questName) override { note("levelUp", {}, questName); }
    void levelFail(std::string_view questName) override { note("levelFail", {}, questName); }

    std::vector<Seen> seen;

private:
    // The four callbacks end here. Those without an event or a quest pass an empty one, so the
    // tests look only at the field that belongs to the kind.
    void note(const char* kind, const ItemEvent& event, std::string_view quest) {
        seen.push_back(Seen{kind, event, std::string(quest), log_.infoLines().size()});
    }
    const RecordingLogSink& log_;
};

class ItemEventSenderTest : public GameProcessTest {
protected:
    // Uses the log of the base fixture, which is constructed before the members of this class.
    LogWatchingItemAnalytics items{log};
    // Optional, so a test can take the service away.
    std::optional<Binding<ItemAnalytics>> itemsBinding{std::in_place, items};
};

// Shared by the tests as a valid event with all fields filled. Tests that need another shape
// change a copy.
const ItemEvent INK{AcquisitionType::Soft,
                    "RestoredByTime",
                    1,
                    "INK",
                    5,
                    "Resource",
                    std::string("Глава 1"),
                    std::string("638712345678901234")};

TEST_F(ItemEventSenderTest, EachItemEventFollowsItsAnalyticsLine) {
    ItemEventSender::itemAcquired(INK);
    ItemEvent spent = INK;
    spent.amount = 3;
    spent.balance = 2;
    // Without a transaction id the log line still has its label, with nothing after the equals
    // sign.
    spent.transactionId.reset();
    ItemEventSender::itemSpent(spent);

    ASSERT_EQ(log.infoLines().size(), 2u);
    EXPECT_EQ(log.infoLines()[0],
              "New item acquired with data: item=INK, itemType=Resource, num=1, total=5, "
              "transactionId=638712345678901234");
    EXPECT_EQ(log.infoLines()[1],
              "New item spent with data: item=INK, itemType=Resource, num=3, total=2, "
              "transactionId=");
    ASSERT_EQ(items.seen.size(), 2u);
    EXPECT_EQ(items.seen[0].kind, "acquired");
    EXPECT_EQ(items.seen[0].event, INK);
    // One line before the first event and two before the second: each line was written just ahead
    // of its own event. Sending first would give 0 and 1.
    EXPECT_EQ(items.seen[0].linesBefore, 1u);
    EXPECT_EQ(items.seen[1].kind, "spent");
    EXPECT_EQ(items.seen[1].event, spent);
    EXPECT_EQ(items.seen[1].linesBefore, 2u);
}

TEST_F(ItemEventSenderTest, TheLineIsSkippedWhenAnalyticsLogsAreOffButTheEventIsSent) {
    // With only errors active the analytics line is dropped, but the event must still go out, so
    // logging settings cannot change what is reported.
    SimpleLogger::activeLogs() = {LogType::ERRORS};
    ItemEventSender::itemAcquired(INK);
    EXPECT_TRUE(log.infoLines().empty());
    EXPECT_EQ(items.seen.size(), 1u);
}

// The amount is checked before anything else happens. A refused event therefore leaves neither a
// log line nor a call to the service behind.
TEST_F(ItemEventSenderTest, ANegativeAmountIsRefusedBeforeAnythingIsLoggedOrSent) {
    ItemEvent wrong = INK;
    wrong.amount = -1;
    EXPECT_THROW(ItemEventSender::itemSpent(wrong), GameError);
    EXPECT_THROW(ItemEventSender::itemAcquired(wrong), GameError);
    EXPECT_TRUE(log.infoLines().empty());
    EXPECT_TRUE(items.seen.empty());
}

TEST_F(ItemEventSenderTest, LevelEventsReachTheServiceWithTheQuestName) {
    ItemEventSender::levelUp("Глава 1");
    ItemEventSender::levelFail("Глава 2");
    ASSERT_EQ(items.seen.size(), 2u);
    EXPECT_EQ(items.seen[0].kind, "levelUp");
    EXPECT_EQ(items.seen[0].quest, "Глава 1");
    EXPECT_EQ(items.seen[1].kind, "levelFail");
    EXPECT_EQ(items.seen[1].quest, "Глава 2");
}

TEST_F(ItemEventSenderTest, NoBoundServiceFails) {
    // Ends the binding early while the service object lives on, so both item and level events fail
    // at the lookup.
    itemsBinding.reset();
    EXPECT_THROW(ItemEventSender::itemAcquired(INK), GameError);
    EXPECT_THROW(ItemEventSender::levelUp("Глава 1"), GameError);
}

}  // namespace
}  // namespace inkvale::test
