/*
 * Runs coroutine routines on a RoutineRunner and notes in which frame each part of them executes.
 * start() runs a routine up to its first wait; after that the runner resumes it from the loop's
 * frames, after the frame callbacks, when its next frame, time, condition, child or completion is
 * due. Failures surface at the co_await that met them, and those that leave a routine go to the
 * loop's error handler. Stopping, or destroying the runner or the loop, frees suspended routines
 * without resuming them.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/loop/Completion.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Counts its own destruction, to show a cancelled routine's locals are freed.
struct DestructionCounter {
    explicit DestructionCounter(int& count) : count_(count) {}
    // A copy would count the same local twice.
    DestructionCounter(const DestructionCounter&) = delete;
    DestructionCounter& operator=(const DestructionCounter&) = delete;
    ~DestructionCounter() { ++count_; }
    int& count_;
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        // Keeps the texts in order of arrival. Tests that expect a failure to stay inside a
        // routine check that this list is empty.
        loop.setErrorHandler([this](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors.emplace_back(e.what());
            }
        });
    }

    // One frame after `seconds` of virtual time.
    void frameAfter(double seconds) {
        time.advance(seconds);
        loop.frame();
    }
    // Steps of 0.01 s; tests that use it depend on the number of frames and not on their length.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frameAfter(0.01);
        }
    }
    std::uint64_t frame() const { return loop.frameCount(); }

    Process process;
    VirtualTimeSource time;
    GameLoop loop{time};
    std::vector<std::string> errors;
    // Held by pointer so that a test can destroy it early. As the last member it is destroyed
    // first, while the loop it runs on still exists.
    std::unique_ptr<RoutineRunner> runner = std::make_unique<RoutineRunner>(loop);
};

// Notes the frame count before the first wait and after each of `waits` next-frame waits.
Routine noteFrames(const GameLoop& loop, std::vector<std::uint64_t>& seen, int waits) {
    // Runs inside start(), before any wait. The routine keeps references to the loop and the list,
    // so both must outlive it.
    seen.push_back(loop.frameCount());
    for (int i = 0; i < waits; ++i) {
        co_await nextFrame();
        seen.push_back(loop.frameCount());
    }
}

// Started before any frame, it notes 0 at once, and its two waits end in frames 1 and 2. The third
// frame shows that nothing runs on after the end.
TEST_F(RoutineTest, StartRunsAtOnceAndNextFrameResumesInTheFollowingFrame) {
    std::vector<std::uint64_t> seen;
    runner->start(noteFrames(loop, seen, 2));
    EXPECT_THAT(seen, ElementsAre(0u));
    frames(3);
    EXPECT_THAT(seen, ElementsAre(0u, 1u, 2u));
    EXPECT_EQ(runner->runningCount(), 0u);
}

// Starting from a frame callback comes before the routines' turn and starting from a late one
// after it, yet both must note 1 and then 2. A next-frame wait made in frame 1 may not be met by
// frame 1 itself.
TEST_F(RoutineTest, ARoutineStartedDuringAFrameDoesNotResumeInThatFrame) {
    std::vector<std::uint64_t> fromUpdate;
    std::vector<std::uint64_t> fromLate;
    loop.onFrame([&] {
        if (frame() == 1) {
            runner->start(noteFrames(loop, fromUpdate, 1));
        }
    });
    loop.onLateFrame([&] {
        if (frame() == 1) {
            runner->start(noteFrames(loop, fromLate, 1));
        }
    });
    frames(2);
    EXPECT_THAT(fromUpdate, ElementsAre(1u, 2u));
    EXPECT_THAT(fromLate, ElementsAre(1u, 2u));
}

Routine waitSeconds(const GameLoop& loop, double amount, std::optional<double>& resumedAt) {
    // The delay counts from the loop's time at this wait.
    co_await seconds(amount);
    resumedAt = loop.time();
}

TEST_F(RoutineTest, SecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
    std::optional<double> tenthFrames;
    std::optional<double> longFrames;
    std::optional<double> zero;
    runner->start(waitSeconds(loop, 0.5, tenthFrames));
    for (int i = 0; i < 4; ++i) {
        frameAfter(0.1);
    }
    EXPECT_FALSE(tenthFrames.has_value());  // 0.4 s
    frameAfter(0.1);
    ASSERT_TRUE(tenthFrames.has_value());
    EXPECT_DOUBLE_EQ(*tenthFrames, 0.5);

    // Due at 1.0. The frames fall at 0.8 and 1.1, so it resumes at 1.1, the first frame that is
    // not too early.
    runner->start(waitSeconds(loop, 0.5, longFrames));  // from 0.5
    runner->start(waitSeconds(loop, 0.0, zero));
    EXPECT_FALSE(zero.has_value());  // even no time waits for the next frame
    frameAfter(0.3);
    EXPECT_FALSE(longFrames.has_value());
    ASSERT_TRUE(zero.has_value());
    frameAfter(0.3);
    ASSERT_TRUE(longFrames.has_value());
    EXPECT_DOUBLE_EQ(*longFrames, 1.1);

    // Refused by the call to seconds() itself; no routine is needed to see the error.
    EXPECT_THROW(seconds(-0.1), GameError);
}

TEST_F(RoutineTest, UntilAsksOncePerFrameAndResumesInTheFrameItHolds) {
    bool ready = false;
    int asked = 0;
    std::optional<std::uint64_t> resumedIn;
    // Everything the routine uses comes in as a parameter. Parameters are kept in the coroutine's
    // own frame, while captures stay in the lambda object, which would then have to outlive the
    // routine.
    auto routine = [](bool& flag, int& count, std::optional<std::uint64_t>& out,
                      const GameLoop& gameLoop) -> Routine {
        co_await until([&flag, &count] {
            ++count;
            return flag;
        });
        out = gameLoop.frameCount();
    };
    runner->start(routine(ready, asked, resumedIn, loop));
    // start() does not ask the condition; the first question comes with frame 1.
    EXPECT_EQ(asked, 0);
    frames(3);
    EXPECT_EQ(asked, 3);
    // Frame callbacks run before the routines' turn, so the flag set in frame 5 is already seen in
    // frame 5.
    loop.onFrame([&] {
        if (frame() == 5) {
            ready = true;
        }
    });
    frames(3);
    EXPECT_EQ(resumedIn, std::optional<std::uint64_t>(5u));
    // Asked in frames 1 to 5 and not in frame 6, because the wait was over by then.
    EXPECT_EQ(asked, 5);
}

TEST_F(RoutineTest, AFailingConditionIsThrownInsideTheRoutine) {
    std::string caught;
    auto routine = [](std::string& out) -> Routine {
        try {
            // The return type is spelled out because a body that only throws would be deduced as
            // void, which is no condition.
            co_await until([]() -> bool { throw std::runtime_error("condition broke"); });
        } catch (const std::runtime_error& e) {
            out = e.what();
        }
    };
    runner->start(routine(caught));
    frames(1);
    EXPECT_EQ(caught, "condition broke");
    // The routine caught the failure, so the loop's handler must not hear of it as well.
    EXPECT_TRUE(errors.empty());
}

// With waits at 0 the child ends without suspending, so its parent goes on in the same frame.
Routine child(const GameLoop& loop, std::vector<std::string>& log, int waits) {
    log.emplace_back("child starts in " + std::to_string(loop.frameCount()));
    for (int i = 0; i < waits; ++i) {
        co_await nextFrame();
    }
    log.emplace_back("child ends in " + std::to_string(loop.frameCount()));
}

Routine parent(const GameLoop& loop, std::vector<std::string>& log) {
    log.emplace_back("parent starts");
    // The child starts in frame 0, inside this await, and ends in frame 2. The parent resumes in
    // that same frame; waiting for a child adds no frame of its own.
    co_await child(loop, log, 2);
    log.emplace_back("parent goes on in " + std::to_string(loop.frameCount()));
    co_await child(loop, log, 0);
    // The only wait of the parent's own, which moves its end from frame 2 to frame 3.
    co_await nextFrame();
    log.emplace_back("parent ends in " + std::to_string(loop.frameCount()));
}

TEST_F(RoutineTest, ARoutineAwaitsAnotherAndGoesOnWhenItEnds) {
    std::vector<std::string> log;
    runner->start(parent(loop, log));
    frames(4);
    EXPECT_THAT(log, ElementsAre("parent starts", "child starts in 0", "child ends in 2",
                                 "parent goes on in 2", "child starts in 2", "child ends in 2",
                                 "parent ends in 3"));
    EXPECT_EQ(runner->runningCount(), 0u);
}

TEST_F(RoutineTest, AChildsFailureComesOutOfTheAwait) {
    std::string caught;
    auto failing = []() -> Routine {
        co_await nextFrame();
        throw GameError("child failed");
    };
    // Takes the child by value, so the outer routine owns it for as long as it waits.
    auto outer = [](Routine inner, std::string& out) -> Routine {
        try {
            co_await std::move(inner);
        } catch (const GameError& e) {
            out = e.what();
        }
    };
    runner->start(outer(failing(), caught));
    frames(1);
    EXPECT_EQ(caught, "child failed");
    EXPECT_TRUE(errors.empty());
}

// The second routine is added while the runner is resuming the first. It runs to its first wait at
// once, noting frame 1, and must not be resumed again before frame 2.
TEST_F(RoutineTest, ARoutineMayStartAnotherOnItsRunner) {
    std::vector<std::uint64_t> seen;
    auto starter = [](RoutineRunner& on, const GameLoop& gameLoop,
                      std::vector<std::uint64_t>& out) -> Routine {
        co_await nextFrame();
        on.start(noteFrames(gameLoop, out, 1));
    };
    runner->start(starter(*runner, loop, seen));
    frames(1);
    EXPECT_THAT(seen, ElementsAre(1u));
    frames(1);
    EXPECT_THAT(seen, ElementsAre(1u, 2u));
}

Routine awaitValue(Completion<std::string> completion, std::optional<std::string>& value,
                   std::optional<std::uint64_t>& frameSeen, const GameLoop& loop) {
    // The completion was passed by value, yet the caller's complete() reaches this wait: copies
    // share one result.
    value = co_await awaitCompletion(completion);
    frameSeen = loop.frameCount();
}

TEST_F(RoutineTest, ACompletionResumesTheRoutineInTheNextFrameWithTheValue) {
    Completion<std::string> betweenFrames;
    Completion<std::string> duringFrame;
    std::optional<std::string> first;
    std::optional<std::string> second;
    std::optional<std::uint64_t> firstFrame;
    std::optional<std::uint64_t> secondFrame;
    runner->start(awaitValue(betweenFrames, first, firstFrame, loop));
    runner->start(awaitValue(duringFrame, second, secondFrame, loop));
    frames(2);
    EXPECT_FALSE(first.has_value());

    betweenFrames.complete("ответ");
    // Resuming inside complete() would run the routine in the middle of the caller's code, outside
    // its turn in a frame.
    EXPECT_FALSE(first.has_value());  // not from inside complete()
    loop.onFrame([&] {
        if (frame() == 3) {
            duringFrame.complete("later");  // before the routines' turn in frame 3
        }
    });
    frames(1);
    EXPECT_EQ(first, std::optional<std::string>("ответ"));
    EXPECT_EQ(firstFrame, std::optional<std::uint64_t>(3u));
    // The value came in frame 3 before the routines' turn, but the wait still holds until frame 4.
    // The frame of resumption thus does not depend on where in a frame the completion happens.
    EXPECT_FALSE(second.has_value());
    frames(1);
    EXPECT_EQ(second, std::optional<std::string>("later"));
    EXPECT_EQ(secondFrame, std::optional<std::uint64_t>(4u));

    // A result is given once; the second is refused and cannot replace the first.
    EXPECT_THROW(betweenFrames.complete("again"), GameError);
}

// With the result already there the await does not suspend, so the value is read inside start(),
// in frame 0.
TEST_F(RoutineTest, ACompletionDoneBeforeTheAwaitGoesOnAtOnce) {
    Completion<std::string> done;
    done.complete("ready");
    std::optional<std::string> value;
    std::optional<std::uint64_t> seen;
    runner->start(awaitValue(done, value, seen, loop));
    EXPECT_EQ(value, std::optional<std::string>("ready"));
    EXPECT_EQ(seen, std::optional<std::uint64_t>(0u));
}

TEST_F(RoutineTest, AFailedCompletionThrowsInsideTheRoutine) {
    Completion<int> answer;
    std::string caught;
    auto routine = [](Completion<int> c, std::string& out) -> Routine {
        try {
            co_await c.wait();
        } catch (const GameError& e) {
            out = e.what();
        }
    };
    runner->start(routine(answer, caught));
    // The exception is stored here and thrown from the co_await when the next frame resumes the
    // routine.
    answer.fail(std::make_exception_ptr(GameError("HTTP 500 from /rating")));
    frames(1);
    EXPECT_EQ(caught, "HTTP 500 from /rating");
}

// The pointer chooses the wait: null waits for the next frame, otherwise for the completion, which
// must outlive the routine. The flag is set only if that wait is ever over.
Routine guarded(int& destroyed, bool& resumed, Completion<int>* completion) {
    DestructionCounter local(destroyed);
    if (completion != nullptr) {
        co_await completion->wait();
    } else {
        co_await nextFrame();
    }
    resumed = true;
}

// Suspended with its child, it holds two counters: its own and the child's.
Routine guardedParent(int& destroyed, bool& resumed) {
    DestructionCounter local(destroyed);
    co_await guarded(destroyed, resumed, nullptr);
    resumed = true;
}

TEST_F(RoutineTest, DestroyingTheRunnerFreesTheFramesAndNeverResumes) {
    int destroyed = 0;
    bool resumed = false;
    Completion<int> pending;
    runner->start(guardedParent(destroyed, resumed));
    runner->start(guarded(destroyed, resumed, &pending));
    EXPECT_EQ(destroyed, 0);
    // Destroying a suspended coroutine runs the destructors of its locals, and the parent takes
    // its awaited child with it.
    runner.reset();
    EXPECT_EQ(destroyed, 3);  // parent, its child, and the one awaiting the completion
    pending.complete(7);      // harmless once its routine is gone
    frames(3);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, StopCancelsAllOrOne) {
    int destroyed = 0;
    bool resumed = false;
    const auto first = runner->start(guarded(destroyed, resumed, nullptr));
    const auto second = runner->start(guarded(destroyed, resumed, nullptr));
    EXPECT_TRUE(runner->isRunning(second));
    EXPECT_TRUE(runner->stop(second));
    // The id is spent after the first stop, so a repeat gives false.
    EXPECT_FALSE(runner->stop(second));
    // Freed by stop() itself, without waiting for a frame.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(runner->isRunning(first));
    runner->stop();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(runner->runningCount(), 0u);
    frames(2);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, StopFromInsideARoutineEndsItAtItsNextWait) {
    int destroyed = 0;
    std::vector<std::string> log;
    auto routine = [](RoutineRunner& on, int& count, std::vector<std::string>& out) -> Routine {
        DestructionCounter local(count);
        co_await nextFrame();
        // A coroutine may be destroyed only while it is suspended, so the runner cannot free the
        // one that is calling it. The stop takes effect at the next wait.
        on.stop();
        out.emplace_back("runs on to its wait");
        co_await nextFrame();
        out.emplace_back("never");
    };
    runner->start(routine(*runner, destroyed, log));
    frames(1);
    EXPECT_THAT(log, ElementsAre("runs on to its wait"));
    // Freed within frame 1, at the wait that followed the stop.
    EXPECT_EQ(destroyed, 1);
    frames(2);
    EXPECT_THAT(log, ElementsAre("runs on to its wait"));
}

TEST_F(RoutineTest, AnEscapingFailureGoesToTheErrorHandlerAndOthersRunOn) {
    auto failing = [](const GameLoop& gameLoop) -> Routine {
        co_await nextFrame();
        throw GameError("step failed in frame " + std::to_string(gameLoop.frameCount()));
    };
    auto failingAtOnce = []() -> Routine {
        throw std::runtime_error("failed before its first wait");
        // Not reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the plain call, before start() had a routine to run.
        co_return;
    };
    std::vector<std::uint64_t> seen;
    runner->start(failing(loop));
    // The failure happens inside start() and still goes to the handler, so the caller carries on.
    // It is therefore listed before the error from frame 1.
    runner->start(failingAtOnce());
    runner->start(noteFrames(loop, seen, 2));
    frames(2);
    EXPECT_THAT(errors, ElementsAre("failed before its first wait", "step failed in frame 1"));
    EXPECT_THAT(seen, ElementsAre(0u, 1u, 2u));
    EXPECT_EQ(runner->runningCount(), 0u);
}

TEST_F(RoutineTest, MisuseIsRefusedWithAClearError) {
    std::vector<std::uint64_t> seen;
    Routine routine = noteFrames(loop, seen, 0);
    // The runner takes the routine over, and the variable is left with nothing to start.
    runner->start(std::move(routine));
    // NOLINTNEXTLINE(bugprone-use-after-move): starting a handed-over routine is the fault shown
    EXPECT_THROW(runner->start(std::move(routine)), GameError);

    Completion<int> shared;
    std::string second;
    auto awaitIt = [](Completion<int> c, std::string* out) -> Routine {
        try {
            co_await c.wait();
        } catch (const GameError& e) {
            *out = e.what();
        }
    };
    // Nothing completes the shared value, so this routine keeps waiting and its null pointer is
    // not written through.
    runner->start(awaitIt(shared, nullptr));
    // The second await is refused inside start(), and the routine's own catch block records the
    // text. One completion serves one waiting routine, even through copies.
    runner->start(awaitIt(shared, &second));
    EXPECT_THAT(second, HasSubstr("already awaited"));
}

// The loop goes first here, the reverse of the fixture's order. Its end must free the waiting
// routine, and the runner must refuse new ones from then on, since no frame would resume them.
TEST_F(RoutineTest, ARunnerOutlivingItsLoopStopsItsRoutines) {
    int destroyed = 0;
    bool resumed = false;
    VirtualTimeSource otherTime;
    auto otherLoop = std::make_unique<GameLoop>(otherTime);
    RoutineRunner orphan(*otherLoop);
    orphan.start(guarded(destroyed, resumed, nullptr));
    otherLoop.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_THROW(orphan.start(guarded(destroyed, resumed, nullptr)), GameError);
}

}  // namespace
}  // namespace inkvale::test
