#pragma once

#include <chrono>
#include <functional>

#include "platform/loop/Routine.h"

namespace inkvale {

class RoutineTask;

// What a routine co_awaits to wait on the loop: made by nextFrame(), seconds() and until().
// Every wait lasts at least until the next frame.
class RoutineWait {
public:
    // Resumes in the next frame.
    static RoutineWait nextFrame();
    // Resumes in the first frame whose frame time is at least `seconds` after the frame time
    // at the wait. GameError for a negative or non-finite amount.
    static RoutineWait seconds(double seconds);
    // Resumes in the first later frame in which `predicate` holds; it is asked once per
    // frame, from the next frame on. A failure it throws comes out of the co_await.
    static RoutineWait until(std::function<bool()> predicate);

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume();

private:
    enum class Kind { NextFrame, Seconds, Until };
    explicit RoutineWait(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::chrono::nanoseconds amount_{0};
    std::function<bool()> predicate_;
    RoutineTask* task_ = nullptr;
};

inline RoutineWait nextFrame() {
    return RoutineWait::nextFrame();
}
inline RoutineWait seconds(double amount) {
    return RoutineWait::seconds(amount);
}
inline RoutineWait until(std::function<bool()> predicate) {
    return RoutineWait::until(std::move(predicate));
}

}  // namespace inkvale
