#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "platform/loop/Routine.h"

namespace inkvale {

class CompletionSignal;
class GameLoop;
class RoutineRunner;

// One started routine on a runner: the root coroutine frame it owns, the innermost routine
// of its chain that is suspended, and what that one waits for. Awaitables record their wait
// here; the runner asks due() once per frame.
class RoutineTask {
public:
    using Id = std::uint64_t;

    RoutineTask(RoutineRunner& runner, Id id, Routine::Handle root);
    ~RoutineTask();
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;

    // The task a suspending routine belongs to; GameError when it was never started on a
    // runner.
    static RoutineTask& of(Routine::Handle routine);

    void waitNextFrame(Routine::Handle leaf);
    void waitUntilTime(Routine::Handle leaf, std::chrono::nanoseconds wakeAt);
    void waitUntil(Routine::Handle leaf, std::function<bool()> predicate);
    void waitForSignal(Routine::Handle leaf, const CompletionSignal& signal);

    // Whether the wait is over in the loop's current frame. Never in the frame the wait
    // began. A failing predicate throws.
    [[nodiscard]] bool due() const;
    // When the loop must next run a frame for this wait: at once (`NEXT_FRAME`) for a
    // frame, a predicate or a completion already done; the instant of a timed wait; never
    // (nullopt) for a completion still open, which comes from outside the loop.
    static constexpr std::chrono::nanoseconds NEXT_FRAME{std::chrono::nanoseconds::min()};
    [[nodiscard]] std::optional<std::chrono::nanoseconds> nextWake() const;

    // A failure met while checking the wait, thrown out of the routine's co_await.
    void setWaitError(std::exception_ptr error) { waitError_ = std::move(error); }
    std::exception_ptr takeWaitError() { return std::exchange(waitError_, nullptr); }

    // Runs the suspended routine (the root itself when it has not started yet).
    void resume();

    [[nodiscard]] Id id() const { return id_; }
    [[nodiscard]] Routine::Handle root() const { return root_; }
    [[nodiscard]] GameLoop& loop() const;

    // True while its code runs; a task stopped then is destroyed once it suspends.
    bool executing = false;
    bool cancelled = false;

private:
    enum class Kind { Start, NextFrame, Time, Predicate, Signal };

    void suspend(Routine::Handle leaf, Kind kind);

    RoutineRunner& runner_;
    Id id_;
    Routine::Handle root_;
    Routine::Handle leaf_;
    Kind kind_ = Kind::Start;
    std::uint64_t afterFrame_ = 0;
    std::chrono::nanoseconds wakeAt_{0};
    std::function<bool()> predicate_;
    const CompletionSignal* signal_ = nullptr;
    std::exception_ptr waitError_;
};

}  // namespace inkvale
