/*
 * Builds the three kinds of wait a routine can co_await and hands each one to the routine's task.
 * The factories check and store their argument, await_suspend picks the task call that fits the
 * kind, and await_resume runs as the routine continues. task_ links those last two: it is set on
 * suspension so that an error the task kept can be fetched afterwards.
 */
#include "platform/loop/RoutineWait.h"

#include <cmath>
#include <string>

#include "platform/GameError.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineTask.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale {

RoutineWait RoutineWait::nextFrame() {
    return RoutineWait(Kind::NextFrame);
}

RoutineWait RoutineWait::seconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw GameError("A routine cannot wait " + std::to_string(seconds) +
                        " seconds: the wait must be zero or more");
    }
    RoutineWait wait(Kind::Seconds);
    wait.amount_ = VirtualTimeSource::toNanoseconds(seconds);
    return wait;
}

RoutineWait RoutineWait::until(std::function<bool()> predicate) {
    if (!predicate) {
        throw GameError("A routine cannot wait until an empty condition");
    }
    RoutineWait wait(Kind::Until);
    wait.predicate_ = std::move(predicate);
    return wait;
}

void RoutineWait::await_suspend(Routine::Handle routine) {
    RoutineTask& task = RoutineTask::of(routine);
    task_ = &task;
    switch (kind_) {
        case Kind::NextFrame:
            task.waitNextFrame(routine);
            break;
        case Kind::Seconds:
            // The deadline counts from the frame's time, not from a fresh clock reading, so equal
            // waits begun in one frame share a deadline: 2 s plus 0.5 s gives 2.5 s.
            task.waitUntilTime(routine, task.loop().frameTimeExact() + amount_);
            break;
        case Kind::Until:
            task.waitUntil(routine, predicate_);
            break;
    }
}

void RoutineWait::await_resume() {
    if (task_ != nullptr) {
        // The error is rethrown here because this runs inside the routine, so its own try block
        // around the co_await can catch it.
        if (std::exception_ptr error = task_->takeWaitError()) {
            std::rethrow_exception(error);
        }
    }
}

}  // namespace inkvale
