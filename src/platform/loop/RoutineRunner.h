#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/loop/Routine.h"
#include "platform/loop/RoutineTask.h"

namespace inkvale {

class GameLoop;

// Runs the routines of one owner (a behaviour, a screen). A started routine runs at once
// up to its first wait, then the loop resumes it each frame its wait is over. Destroying the
// runner, or stop(), destroys its routines: their frames and locals are freed and they are
// never resumed again. A failure escaping a routine goes to the loop's error handler.
//
// A runner must not be destroyed from inside one of its own routines (stop() may be called
// from there: the running routine is destroyed when it next waits).
class RoutineRunner {
public:
    using Id = RoutineTask::Id;

    // On the current loop.
    RoutineRunner();
    explicit RoutineRunner(GameLoop& loop);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // GameError for an empty routine or when the loop is gone.
    Id start(Routine routine);
    void stop();
    // True when that routine was still running.
    bool stop(Id id);

    [[nodiscard]] bool isRunning(Id id) const;
    [[nodiscard]] std::size_t runningCount() const;
    // GameError when the loop is gone.
    [[nodiscard]] GameLoop& loop() const;

private:
    friend class GameLoop;

    void resumeDue();
    // The earliest RoutineTask::nextWake of its routines; nullopt when none has one.
    [[nodiscard]] std::optional<std::chrono::nanoseconds> nextWake() const;
    void resume(RoutineTask& task);
    void finish(RoutineTask& task);
    void loopGone();
    void compact();
    [[nodiscard]] static bool live(const std::unique_ptr<RoutineTask>& task);

    GameLoop* loop_;
    Id nextId_ = 1;
    int iterating_ = 0;
    // Boxed so a task keeps its place while routines start others.
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
};

}  // namespace inkvale
