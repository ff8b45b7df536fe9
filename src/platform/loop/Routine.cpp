/*
 * Passes a coroutine frame from one owner to the next, emptying the source each time so that a
 * frame is not destroyed twice. co_await moves the frame into a ChildAwaiter, which starts the
 * child and later rethrows its failure in the parent.
 */
#include "platform/loop/Routine.h"

#include <utility>

#include "platform/GameError.h"

namespace inkvale {

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter(std::exchange(handle_, {}));
}

Routine::Handle Routine::release() noexcept {
    return std::exchange(handle_, {});
}

Routine::ChildAwaiter::ChildAwaiter(ChildAwaiter&& other) noexcept
    : child_(std::exchange(other.child_, {})) {}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child_) {
        child_.destroy();
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    if (!child_) {
        throw GameError("A routine awaited an empty Routine (one already started or moved from)");
    }
    // Sharing the parent's task makes waits inside the child land on the same RoutineTask.
    // Returning the child's handle starts it at once; its end resumes continuation_.
    child_.promise().task_ = parent.promise().task_;
    child_.promise().continuation_ = parent;
    return child_;
}

void Routine::ChildAwaiter::await_resume() {
    if (child_.promise().error_) {
        std::rethrow_exception(child_.promise().error_);
    }
}

}  // namespace inkvale
