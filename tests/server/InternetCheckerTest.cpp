/*
 * Checks the internet checker, whose result is read through static functions while an instance
 * does the work. Creating an instance starts a ping; a later tick of the game loop either picks up
 * its answer or gives up once the waiting time has passed. Until then the previous result stands,
 * except that a report of no network clears it at once. Virtual time and fake services make these
 * steps exact, and the last test repeats them over a real loopback connection.
 */
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/http/FakeNetworkReachability.h"
#include "platform/http/FakePingService.h"
#include "platform/http/TcpPingService.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "server/InternetChecker.h"
#include "support/LoopbackHttpServer.h"
#include "support/PumpUntil.h"

namespace inkvale::test {
namespace {

// The checker is declared last and so is destroyed first, while the loop, reachability and ping
// service it was built with still exist.
class InternetCheckerTest : public ::testing::Test {
protected:
    // Creating the checker already sends the first ping, so a test sets the fake's answering mode
    // before this call if that ping is to be answered.
    InternetChecker& makeChecker() {
        checker = std::make_unique<InternetChecker>(loop, reachability, ping, "9.9.9.9", 53);
        return *checker;
    }

    Process process;
    VirtualTimeSource time;
    GameLoop loop{time};
    FakeNetworkReachability reachability;
    FakePingService ping;
    std::unique_ptr<InternetChecker> checker;
};

TEST_F(InternetCheckerTest, StartsUnavailableAndPingsTheTargetWhenCreated) {
    // The static state can be read before a checker exists: unavailable, with a waiting time of 5
    // seconds.
    EXPECT_FALSE(InternetChecker::internetAvailable());
    EXPECT_DOUBLE_EQ(InternetChecker::waitingTime(), 5.0);
    makeChecker();
    ASSERT_EQ(ping.started().size(), 1U);
    EXPECT_EQ(ping.started()[0].host, "9.9.9.9");
    EXPECT_EQ(ping.started()[0].port, 53);
    EXPECT_FALSE(InternetChecker::internetAvailable()) << "the answer is read on a tick";
    ping.answerAll();
    loop.advance(0.02);
    EXPECT_TRUE(InternetChecker::internetAvailable());
    EXPECT_FALSE(InternetChecker::pingPending());
}

TEST_F(InternetCheckerTest, NoAnswerWithinTheWaitingTimeClearsTheFlag) {
    ping.setAnswering(true);
    makeChecker();
    loop.advance(0.1);
    ASSERT_TRUE(InternetChecker::internetAvailable());

    ping.setAnswering(false);
    InternetChecker::updateInternetStatus(7);
    EXPECT_DOUBLE_EQ(InternetChecker::waitingTime(), 7.0);
    // 6.9 seconds is still inside the wait of 7; the 0.2 added below makes 7.1 and ends it.
    loop.advance(6.9);
    EXPECT_TRUE(InternetChecker::internetAvailable()) << "the previous result stands meanwhile";
    EXPECT_TRUE(InternetChecker::pingPending());
    loop.advance(0.2);
    EXPECT_FALSE(InternetChecker::internetAvailable());
    EXPECT_FALSE(InternetChecker::pingPending());
    // A ping answering after it was dropped changes nothing.
    ping.answerAll();
    loop.advance(1);
    EXPECT_FALSE(InternetChecker::internetAvailable());
}

TEST_F(InternetCheckerTest, NoNetworkReportedMeansUnavailableWithoutAPing) {
    ping.setAnswering(true);
    makeChecker();
    loop.advance(0.1);
    ASSERT_TRUE(InternetChecker::internetAvailable());
    reachability.set(Reachability::NotReachable);
    InternetChecker::updateInternetStatus(1);
    EXPECT_FALSE(InternetChecker::internetAvailable());
    // Still the one ping from creation: with no network reported the flag is cleared without
    // starting another.
    EXPECT_EQ(ping.started().size(), 1U);
    reachability.set(Reachability::ViaCarrierData);
    InternetChecker::checkInternetConnection();
    EXPECT_EQ(ping.started().size(), 2U);
    loop.advance(0.02);
    EXPECT_TRUE(InternetChecker::internetAvailable());
}

TEST_F(InternetCheckerTest, ReadAtOnceSeesThePreviousResult) {
    // The end-of-quest offer passes 1 and reads at once.
    makeChecker();
    // Uses up the default wait of 5 seconds, so the first ping is dropped unanswered and the next
    // one starts from a known false.
    loop.advance(5);
    ASSERT_FALSE(InternetChecker::internetAvailable());
    ping.setAnswering(true);
    InternetChecker::updateInternetStatus(1);
    EXPECT_FALSE(InternetChecker::internetAvailable());
    loop.advance(0.02);
    EXPECT_TRUE(InternetChecker::internetAvailable());
}

TEST_F(InternetCheckerTest, WithoutACheckerTheOperationsNameIt) {
    try {
        InternetChecker::checkInternetConnection();
        FAIL() << "no failure";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "Can't find InternetChecker");
    }
    makeChecker();
    // Destroying the checker takes it away from the static functions again, so they fail as they
    // did before one was made.
    checker.reset();
    EXPECT_THROW(InternetChecker::updateInternetStatus(1), GameError);
}

TEST_F(InternetCheckerTest, RealTcpPingToALoopbackListener) {
    LoopbackHttpServer server;
    TcpPingService tcp;
    InternetChecker real(loop, reachability, tcp, "127.0.0.1", server.port());
    // The server has to be polled between ticks, since the listener and the checker share this one
    // thread.
    ASSERT_TRUE(pumpUntil([] { return InternetChecker::internetAvailable(); },
                          [&] {
                              server.poll();
                              loop.advance(0.02);
                          }));
    server.stop();
    InternetChecker::updateInternetStatus(1);
    // Just past the waiting time of 1 second; with the listener stopped, no new connection can
    // answer within it.
    loop.advance(1.02);
    EXPECT_FALSE(InternetChecker::internetAvailable());
}

}  // namespace
}  // namespace inkvale::test
