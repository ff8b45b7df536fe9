#include <chrono>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/loop/VirtualTimeSource.h"

// The loop asleep in its idle wait: no frame while nothing is owed, and a frame at once for
// input and for a routine's timer.

namespace inkvale::test {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IdleLoopTest : public ::testing::Test {
protected:
    IdleLoopTest() {
        // The drawing and the input pump of a window: they run in the frames that are owed.
        loop.onLateFrame([this] { frameTimes.push_back(loop.time()); }, GameLoop::Wake::OnDemand);
        // Input arrives at the instants in `inputAt`; the wait sleeps (jumps, on virtual
        // time) until the deadline or the next input.
        loop.setIdleWait([this](std::chrono::nanoseconds until) {
            std::chrono::nanoseconds wakeAt = until;
            for (const double at : inputAt) {
                const std::chrono::nanoseconds input = VirtualTimeSource::toNanoseconds(at);
                if (input > time.now() && input < wakeAt) {
                    wakeAt = input;
                }
            }
            deadlines.push_back(until);
            time.waitUntil(wakeAt);
            if (wakeAt < until) {
                loop.requestFrame();
            }
        });
    }

    Process process;
    VirtualTimeSource time;
    GameLoop loop{time};
    RoutineRunner runner{loop};
    std::vector<double> inputAt;
    std::vector<double> frameTimes;
    std::vector<std::chrono::nanoseconds> deadlines;
};

Routine fireAfter(double delay, std::optional<double>& firedAt, const GameLoop& loop) {
    co_await seconds(delay);
    firedAt = loop.time();
}

Routine countFrames(int frames, int& seen) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        ++seen;
    }
}

TEST_F(IdleLoopTest, TenIdleSecondsRunNoFrameAndSleepOnce) {
    loop.advance(10.0);
    EXPECT_THAT(frameTimes, IsEmpty());
    EXPECT_EQ(loop.frameCount(), 0U);
    EXPECT_EQ(loop.idleWaits(), 1U);
    EXPECT_THAT(time.secondsSinceStart(), DoubleEq(10.0));
}

TEST_F(IdleLoopTest, InputIsAnsweredByAFrameAtTheInstantItArrives) {
    inputAt = {3.0, 7.25};
    loop.advance(10.0);
    EXPECT_THAT(frameTimes, ElementsAre(DoubleEq(3.0), DoubleEq(7.25)));
    EXPECT_EQ(loop.idleWaits(), 3U) << "asleep before each input and after the last";
}

TEST_F(IdleLoopTest, ATimedRoutineWakesTheLoopAtItsTimeAndNotBefore) {
    std::optional<double> firedAt;
    runner.start(fireAfter(2.5, firedAt, loop));
    loop.advance(10.0);
    ASSERT_TRUE(firedAt.has_value());
    EXPECT_THAT(*firedAt, DoubleEq(2.5));
    EXPECT_THAT(frameTimes, ElementsAre(DoubleEq(2.5)));
    ASSERT_FALSE(deadlines.empty());
    EXPECT_EQ(deadlines.front(), VirtualTimeSource::toNanoseconds(2.5));
}

TEST_F(IdleLoopTest, WhatNeedsEveryFrameKeepsTheLoopPacedUntilItStops) {
    // A routine waiting frame by frame is owed each frame; once done, the loop sleeps.
    int seen = 0;
    runner.start(countFrames(5, seen));
    loop.advance(1.0);
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(frameTimes.size(), 5U);
    EXPECT_EQ(loop.idleWaits(), 1U);

    // A callback that needs every frame (the default) never lets the loop sleep.
    loop.onFrame([] {});
    const std::uint64_t before = loop.frameCount();
    loop.advance(1.0);
    EXPECT_GE(loop.frameCount() - before, 60U) << "60 frames a second";
    EXPECT_EQ(loop.idleWaits(), 1U);
}

TEST_F(IdleLoopTest, ARequestedFrameRunsAtOnceThenTheLoopSleepsAgain) {
    loop.advance(1.0);
    loop.requestFrame();
    loop.advance(1.0);
    EXPECT_THAT(frameTimes, ElementsAre(DoubleEq(1.0)));
    EXPECT_EQ(loop.idleWaits(), 2U);
}

}  // namespace
}  // namespace inkvale::test
