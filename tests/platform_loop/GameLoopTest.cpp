/*
 * Drives GameLoop through single frames, paced runs and timed advances, mostly on virtual time, so
 * that the expected instants are exact. A frame takes the time elapsed since the last one, runs
 * the fixed ticks it owes, then the frame callbacks, then the late ones. Time too short for a tick
 * is carried to the next frame, while whole ticks beyond the bound are dropped. The last test
 * repeats the pacing on the real clock.
 */
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RealTimeSource.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Member order matters: the loop registers with the process and reads the time source, so both are
// built before it and destroyed after it.
class GameLoopTest : public ::testing::Test {
protected:
    // One frame after `seconds` of virtual time.
    void frameAfter(double seconds) {
        // Time moves first, because frame() measures what has passed since the frame before.
        time.advance(seconds);
        loop.frame();
    }

    Process process;
    VirtualTimeSource time;
    GameLoop loop{time};
};

// The two lists run in parallel: ticks[i] is the number of ticks expected in frames[i].
struct TickCase {
    const char* name;
    std::vector<double> frames;
    std::vector<int> ticks;
};

class FixedTickTest : public GameLoopTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(FixedTickTest, RunsTheTicksTheElapsedTimeOwes) {
    int ticks = 0;
    loop.onFixedTick([&] { ++ticks; });
    std::vector<int> perFrame;
    for (double frame : GetParam().frames) {
        // Reset for each frame, so every entry counts that frame's ticks and not a running total.
        ticks = 0;
        frameAfter(frame);
        perFrame.push_back(ticks);
    }
    EXPECT_THAT(perFrame, ElementsAreArray(GetParam().ticks));
}

// A tick is 0.020 s. In ZeroLengthFrame, 0.019 falls just short and the 0.001 after it completes
// the tick, so a remainder must not be lost to rounding.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FixedTickTest,
    ::testing::Values(
        // 0.05 = 2 ticks + 0.01; the remainders add up to a third tick every other frame.
        TickCase{"Frames50ms", {0.05, 0.05, 0.05, 0.05, 0.05, 0.05}, {2, 3, 2, 3, 2, 3}},
        // 0.015 owes nothing; 0.030 owes one and keeps 0.010; 0.025 one, keeps 0.005...
        TickCase{"Frames15ms", {0.015, 0.015, 0.015, 0.015}, {0, 1, 1, 1}},
        TickCase{"ExactlyOneTick", {0.02, 0.02, 0.02}, {1, 1, 1}},
        // Short frames add up: 0.007 * 3 = 0.021 reaches the first tick on the third.
        TickCase{"ShortFrames", {0.007, 0.007, 0.007, 0.007, 0.007, 0.007}, {0, 0, 1, 0, 0, 1}},
        TickCase{"ZeroLengthFrame", {0.0, 0.019, 0.001}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<TickCase>& param) { return std::string(param.param.name); });

TEST_F(GameLoopTest, AStallRunsAtMostTheBoundAndDropsTheWholeTicksBeyondIt) {
    int ticks = 0;
    loop.onFixedTick([&] { ++ticks; });
    ASSERT_EQ(loop.maxFixedTicksPerFrame(), 10);

    // 1.013 s owes 50 ticks and 0.013: ten run, forty are dropped, the 0.013 stays.
    frameAfter(1.013);
    EXPECT_EQ(ticks, 10);
    ticks = 0;
    frameAfter(0.01);  // 0.013 + 0.010 = one tick
    EXPECT_EQ(ticks, 1);
    // Ten from the stall and one after it; the forty dropped ticks are not counted.
    EXPECT_EQ(loop.fixedTickCount(), 11u);

    loop.setMaxFixedTicksPerFrame(3);
    ticks = 0;
    frameAfter(0.1 - 0.003);  // with the 0.003 left: 0.1 = 5 ticks, 3 run
    EXPECT_EQ(ticks, 3);
    ticks = 0;
    // A frame of no length shows that the two ticks beyond the bound of three were dropped and not
    // postponed.
    frameAfter(0.0);
    EXPECT_EQ(ticks, 0);

    // A bound of zero is refused, since no tick could run under it.
    EXPECT_THROW(loop.setMaxFixedTicksPerFrame(0), GameError);
}

TEST_F(GameLoopTest, FrameCountTimeAndDeltaFollowTheSource) {
    EXPECT_EQ(loop.frameCount(), 0u);
    // Time that passes before the first frame belongs to that frame: 0.25 + 0.05 gives its delta
    // of 0.3.
    time.advance(0.25);
    int seenInFrame = -1;
    // The count goes up before the callbacks run, so the first frame sees itself as 1.
    loop.onFrame([&] { seenInFrame = static_cast<int>(loop.frameCount()); });
    frameAfter(0.05);  // first frame: measured from the loop's creation
    EXPECT_EQ(seenInFrame, 1);
    EXPECT_DOUBLE_EQ(loop.deltaTime(), 0.3);
    frameAfter(0.1);
    EXPECT_EQ(loop.frameCount(), 2u);
    EXPECT_DOUBLE_EQ(loop.deltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(loop.time(), 0.4);
    EXPECT_EQ(loop.frameTimeExact(), 400ms);
}

// 0.04 s owes two ticks. Each tick runs both tick callbacks before the next one begins, and the
// late callback comes last although it was registered second.
TEST_F(GameLoopTest, PhasesRunInOrderAndCallbacksInRegistrationOrder) {
    std::vector<std::string> calls;
    loop.onFrame([&] { calls.emplace_back("frame A"); });
    loop.onLateFrame([&] { calls.emplace_back("late A"); });
    loop.onFixedTick([&] { calls.emplace_back("tick A"); });
    loop.onFrame([&] { calls.emplace_back("frame B"); });
    loop.onFixedTick([&] { calls.emplace_back("tick B"); });
    frameAfter(0.04);
    EXPECT_THAT(
        calls, ElementsAre("tick A", "tick B", "tick A", "tick B", "frame A", "frame B", "late A"));
}

TEST_F(GameLoopTest, RemovalDuringACallIsSafe) {
    std::vector<std::string> calls;
    // Declared ahead and captured by reference, because an id is known only once onFrame has
    // returned.
    GameLoop::CallbackId self = 0;
    GameLoop::CallbackId later = 0;
    loop.onFrame([&] { calls.emplace_back("first"); });
    // Removes itself and a later callback; the captured text must still be alive after.
    self = loop.onFrame([&, text = std::string("self")] {
        EXPECT_TRUE(loop.remove(self));
        EXPECT_TRUE(loop.remove(later));
        calls.emplace_back(text);
    });
    // Removed by the callback before it in the first frame, so it must be skipped even though that
    // frame is already under way.
    later = loop.onFrame([&] { calls.emplace_back("later"); });
    loop.onFrame([&] { calls.emplace_back("last"); });

    frameAfter(0.01);
    frameAfter(0.01);
    EXPECT_THAT(calls, ElementsAre("first", "self", "last", "first", "last"));
    // An id that was already removed and an id that is unknown both give false, without an error.
    EXPECT_FALSE(loop.remove(self));
    EXPECT_FALSE(loop.remove(12345));
}

TEST_F(GameLoopTest, ACallbackAddedDuringAFrameFirstRunsInTheNextFrame) {
    std::vector<std::uint64_t> addedRan;
    bool added = false;
    loop.onFrame([&] {
        if (!added) {
            added = true;
            // Joins from frame 2 on; running it in frame 1 would let a callback that adds others
            // prolong its own frame.
            loop.onFrame([&] { addedRan.push_back(loop.frameCount()); });
        }
    });
    frameAfter(0.01);
    frameAfter(0.01);
    EXPECT_THAT(addedRan, ElementsAre(2u));
}

TEST_F(GameLoopTest, AFailingCallbackGoesToTheErrorHandlerAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    // The handler gets an exception_ptr, so it has to rethrow to read the text.
    loop.setErrorHandler([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    });
    bool laterRan = false;
    loop.onFrame([] { throw std::runtime_error("update failed"); });
    loop.onFrame([&] { laterRan = true; });
    // The refusal is itself an exception inside a callback, so it reaches the same handler as the
    // second error and does not end the outer frame.
    loop.onFrame([&] { loop.frame(); });  // a frame inside a frame is refused
    frameAfter(0.01);
    EXPECT_TRUE(laterRan);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "update failed");
    EXPECT_THAT(errors[1], HasSubstr("inside frame 1"));
}

TEST_F(GameLoopTest, WithoutAHandlerAFailureLeavesTheFrameAndTheLoopStaysUsable) {
    bool fail = true;
    loop.onFrame([&] {
        if (fail) {
            throw std::runtime_error("boom");
        }
    });
    time.advance(0.01);
    EXPECT_THROW(loop.frame(), std::runtime_error);
    // The in-frame mark must be cleared on the way out of a throw, or each later frame would be
    // refused as nested.
    EXPECT_FALSE(loop.inFrame());
    fail = false;
    EXPECT_NO_THROW(frameAfter(0.01));
    // The failed frame counts too.
    EXPECT_EQ(loop.frameCount(), 2u);
}

// Each target is worked out from the frame's number: 1/60 s is 16,666,666.67 ns, and the second
// frame lands on 33,333,333. Adding a rounded 16,666,666 sixty times would end 40 ns short of the
// second.
TEST_F(GameLoopTest, PacedFramesLandOnTheFrameRateWithoutDrift) {
    std::vector<std::chrono::nanoseconds> times;
    loop.onFrame([&] { times.push_back(loop.frameTimeExact()); });
    loop.runFrames(3);
    EXPECT_THAT(times, ElementsAre(16'666'666ns, 33'333'333ns, 50'000'000ns));
    times.clear();
    loop.runFrames(57);
    EXPECT_EQ(times.back(), 1s);  // 60 frames at 60 per second, to the nanosecond

    // The new rate starts from the last frame at 1 s: two frames of 50 ms end at 1100 ms.
    loop.setTargetFrameRate(20);
    loop.runFrames(2);
    EXPECT_EQ(loop.frameTimeExact(), 1100ms);
    EXPECT_THROW(loop.setTargetFrameRate(0), GameError);
}

TEST_F(GameLoopTest, ALateFrameRestartsThePaceInsteadOfRushing) {
    loop.setTargetFrameRate(10);
    std::vector<std::chrono::nanoseconds> times;
    loop.onFrame([&] {
        times.push_back(loop.frameTimeExact());
        if (loop.frameCount() == 1) {
            time.advance(0.35);  // a slow frame: it ends at 0.45, past the 0.2 target
        }
    });
    // Frame 2 runs at once at 450 ms, and frame 3 a full 100 ms after it. The missed targets at
    // 200, 300 and 400 ms are not made up.
    loop.runFrames(3);
    EXPECT_THAT(times, ElementsAre(100ms, 450ms, 550ms));
}

TEST_F(GameLoopTest, AdvanceRunsFramesAndEndsExactlyOnTheTime) {
    loop.setTargetFrameRate(10);
    loop.advance(0.5);
    EXPECT_EQ(loop.frameCount(), 5u);
    EXPECT_EQ(time.now(), 500ms);

    // 0.25 at 10 per second: two frames of 0.1 and a last one of 0.05.
    std::vector<double> deltas;
    loop.onFrame([&] { deltas.push_back(loop.deltaTime()); });
    loop.advance(0.25);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_DOUBLE_EQ(deltas[0], 0.1);
    EXPECT_DOUBLE_EQ(deltas[1], 0.1);
    EXPECT_NEAR(deltas[2], 0.05, 1e-12);
    EXPECT_EQ(time.now(), 750ms);

    // No time means no frame: the count stays at 5 + 3 = 8.
    loop.advance(0.0);
    EXPECT_EQ(loop.frameCount(), 8u);
    EXPECT_THROW(loop.advance(-1.0), GameError);
}

TEST_F(GameLoopTest, QuitEndsRunAndStopsPacedFrames) {
    loop.onFrame([&] {
        if (loop.frameCount() % 5 == 0) {
            loop.quit();
        }
    });
    loop.run();  // virtual time: runs as fast as it can until quit
    EXPECT_EQ(loop.frameCount(), 5u);
    // The quit request from frame 5 still stands, so not one of the ten frames runs.
    loop.runFrames(10);
    EXPECT_EQ(loop.frameCount(), 5u);
    loop.run();  // clears the request and runs until the next quit
    EXPECT_EQ(loop.frameCount(), 10u);
}

// The newest loop in a process is the current one, and the one before it returns when it is
// destroyed. A fresh process has no loop until one is made in it.
TEST_F(GameLoopTest, TheLoopIsReachedThroughTheProcess) {
    EXPECT_EQ(&GameLoop::current(), &loop);
    {
        // Declared before the loop that refers to it, so it outlives that loop.
        VirtualTimeSource otherTime;
        GameLoop inner(otherTime);
        EXPECT_EQ(&GameLoop::current(), &inner);
    }
    EXPECT_EQ(&GameLoop::current(), &loop);
    {
        Process fresh;
        EXPECT_FALSE(GameLoop::exists());
        EXPECT_THROW(GameLoop::current(), GameError);
    }
    EXPECT_TRUE(GameLoop::exists());
}

TEST(RealTimeLoopTest, PacesFramesBySleeping) {
    Process process;
    RealTimeSource time;
    GameLoop loop(time);
    loop.onFrame([&] {
        if (loop.frameCount() == 6) {
            loop.quit();
        }
    });
    const auto wallStart = std::chrono::steady_clock::now();
    // std::clock counts processor time, which hardly moves while the thread sleeps.
    const std::clock_t cpuStart = std::clock();
    loop.run();
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    EXPECT_EQ(loop.frameCount(), 6u);
    // The 5 ms of slack allow for timer rounding. There is no upper bound, since a busy machine
    // may wake the thread late.
    EXPECT_GE(wall, 95ms);  // six frames at 60 per second end at 0.1 s
    // A busy wait would burn about as much processor time as the wall clock shows.
    EXPECT_LT(cpuSeconds, 0.05);
}

}  // namespace
}  // namespace inkvale::test
