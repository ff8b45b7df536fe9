#include <memory>

#include <gtest/gtest.h>

#include "RatingGame.h"
#include "platform/http/FakeNetworkReachability.h"
#include "platform/http/FakePingService.h"
#include "rating/RatingRatePrompts.h"
#include "server/InternetChecker.h"

namespace inkvale::test {
namespace {

// The end-of-quest offer asks the probe for a new check and reads at once what was known
// before: the answer of this check only counts for the next quest.
TEST(RatingRatePromptsTest, RefreshingStartsANewCheckAndAnswersTheStatusKnownBefore) {
    RatingGame run;
    FakeNetworkReachability reachability;
    FakePingService ping;
    auto checker = std::make_unique<InternetChecker>(run.game.host().loop(), reachability, ping,
                                                     "127.0.0.1", 8730);
    RatingRatePrompts prompts;

    EXPECT_FALSE(prompts.refreshIsOnline()) << "nothing has answered yet";
    EXPECT_DOUBLE_EQ(InternetChecker::waitingTime(), RatingRatePrompts::ONLINE_CHECK_SECONDS);
    EXPECT_EQ(ping.started().size(), 2U) << "the checker's own ping and the refresh";

    ping.answerAll();
    run.game.wait(0.1);
    EXPECT_TRUE(prompts.refreshIsOnline());
    EXPECT_EQ(ping.started().size(), 3U);

    // That check gets no answer: after its second the game counts as offline.
    run.game.wait(1.1);
    ping.setAnswering(true);
    EXPECT_FALSE(prompts.refreshIsOnline());
    run.game.wait(0.1);
    ASSERT_TRUE(InternetChecker::internetAvailable());

    reachability.set(Reachability::NotReachable);
    EXPECT_FALSE(prompts.refreshIsOnline()) << "no network: offline at once";
    EXPECT_EQ(ping.started().size(), 4U) << "and no ping";

    checker.reset();
    run.log.clear();
    EXPECT_FALSE(prompts.refreshIsOnline()) << "without a probe the quest's own rating follows";
    EXPECT_TRUE(run.logged("Can't refresh the connection status for the rate us offer"));
    EXPECT_TRUE(run.logged("Can't find InternetChecker"));
}

}  // namespace
}  // namespace inkvale::test
