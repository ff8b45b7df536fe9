/*
 * Checks a virtual and a real time source through their monotonic, UTC and local readings. The
 * virtual one moves when a test tells it to, so its readings are compared exactly. The real one
 * follows the system, so its readings are compared within bounds, and its zone test changes TZ for
 * the whole process and puts it back at the end.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/loop/RealTimeSource.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;

constexpr system_clock::time_point NEW_YEAR_2026{std::chrono::seconds(1767225600)};

TEST(VirtualTimeSourceTest, AdvanceMovesEveryClockTogether) {
    VirtualTimeSource time;
    EXPECT_EQ(time.now(), 0ns);
    EXPECT_EQ(time.utcNow(), NEW_YEAR_2026);
    // Seconds as a double and a chrono duration add up: 250 ms + 1500 ms = 1750 ms.
    time.advance(0.25);
    time.advance(1500ms);
    EXPECT_EQ(time.now(), 1750ms);
    EXPECT_DOUBLE_EQ(time.secondsSinceStart(), 1.75);
    EXPECT_EQ(time.utcNow(), NEW_YEAR_2026 + 1750ms);
    EXPECT_EQ(time.localNow().utc, NEW_YEAR_2026 + 1750ms);
}

TEST(VirtualTimeSourceTest, WallClocksCanBeSetWithoutMovingTheMonotonicClock) {
    VirtualTimeSource time;
    time.advance(10.0);
    const system_clock::time_point moment = NEW_YEAR_2026 + std::chrono::hours(24 * 40);
    time.setUtc(moment);
    // The offset changes the local reading and leaves UTC at the moment set.
    time.setUtcOffset(std::chrono::hours(3));
    EXPECT_EQ(time.now(), 10s);
    EXPECT_EQ(time.utcNow(), moment);
    EXPECT_EQ(time.localNow().utcOffset, 3h);
    EXPECT_EQ(time.localNow().wallClock(), moment + 3h);

    time.shiftWallClock(-3600.0);
    EXPECT_EQ(time.utcNow(), moment - 1h);
    EXPECT_EQ(time.now(), 10s);

    time.advance(2.0);  // the set clock runs on from where it was put
    EXPECT_EQ(time.utcNow(), moment - 1h + 2s);
}

TEST(VirtualTimeSourceTest, WaitUntilOnlyMovesForward) {
    VirtualTimeSource time;
    time.waitUntil(300ms);
    EXPECT_EQ(time.now(), 300ms);
    // A target already passed is no error, unlike a negative advance: the clock stays at 300 ms.
    time.waitUntil(100ms);
    EXPECT_EQ(time.now(), 300ms);
}

TEST(VirtualTimeSourceTest, RefusesAmountsThatAreNotForwardTime) {
    VirtualTimeSource time;
    EXPECT_THROW(time.advance(-0.5), GameError);
    EXPECT_THROW(time.advance(std::nan("")), GameError);
    EXPECT_THROW(time.advance(std::numeric_limits<double>::infinity()), GameError);
    EXPECT_THROW(time.advance(-1ns), GameError);
    // A refused amount leaves the clock where it was.
    EXPECT_EQ(time.now(), 0ns);
}

TEST(RealTimeSourceTest, WaitUntilSleepsUntilTheTarget) {
    RealTimeSource time;
    const auto before = time.now();
    time.waitUntil(before + 20ms);
    EXPECT_GE(time.now() - before, 20ms);
    const auto after = time.now();
    time.waitUntil(0ns);  // in the past: returns at once
    EXPECT_LT(time.now() - after, 15ms);
}

TEST(RealTimeSourceTest, WallClocksFollowTheSystemAndItsZone) {
    // TZ "<+03>-3" is a fixed zone three hours ahead of UTC.
    const char* previous = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::optional<std::string> saved =
        previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", "<+03>-3", 1);
    tzset();

    RealTimeSource time;
    const auto utc = time.utcNow();
    EXPECT_LT(std::chrono::abs(utc - system_clock::now()), 1s);
    const LocalTime local = time.localNow();
    // EXPECT, not ASSERT: a failed ASSERT would return before TZ is restored.
    EXPECT_EQ(local.utcOffset, 3h);
    EXPECT_EQ(local.wallClock() - local.utc, 3h);

    // A TZ that was unset is removed again, since an empty TZ is not the same as none.
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace inkvale::test
