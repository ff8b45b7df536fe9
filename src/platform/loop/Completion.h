#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/GameError.h"
#include "platform/loop/CompletionSignal.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineTask.h"

namespace inkvale {

// A value that code outside the routines delivers later (the HTTP client's answer). A routine
// co_awaits it (awaitCompletion or wait()) and resumes in the frame after the one it was
// completed in, with the value, or with the failure thrown from the co_await. Copies share
// one state; one routine may await it. When the awaiting routine is cancelled, completing it
// later is harmless.
template <class T>
class Completion {
    struct State final : CompletionSignal {
        std::optional<T> value;
        std::exception_ptr error;
        void finish(T result) {
            markDone("given a value");
            value.emplace(std::move(result));
        }
        void finishWithError(std::exception_ptr failure) {
            markDone("failed");
            error = std::move(failure);
        }
    };

public:
    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
        Awaiter(Awaiter&&) noexcept = default;
        Awaiter& operator=(Awaiter&&) = delete;
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            // A routine destroyed while waiting no longer watches the frame count.
            if (state_) {
                state_->watchFrom(nullptr);
            }
        }

        bool await_ready() {
            if (state_->awaited()) {
                throw GameError("A completion is already awaited by another routine");
            }
            state_->markAwaited();
            return state_->done();
        }
        void await_suspend(Routine::Handle routine) {
            RoutineTask& task = RoutineTask::of(routine);
            state_->watchFrom(&task.loop());
            task.waitForSignal(routine, *state_);
        }
        T await_resume() {
            state_->watchFrom(nullptr);
            if (state_->error) {
                std::rethrow_exception(state_->error);
            }
            return std::move(*state_->value);
        }

    private:
        std::shared_ptr<State> state_;
    };

    Completion() : state_(std::make_shared<State>()) {}

    // GameError when it already completed or failed.
    void complete(T value) { state_->finish(std::move(value)); }
    void fail(std::exception_ptr error) { state_->finishWithError(std::move(error)); }
    [[nodiscard]] bool isCompleted() const { return state_->done(); }

    [[nodiscard]] Awaiter wait() const { return Awaiter(state_); }

private:
    std::shared_ptr<State> state_;
};

template <class T>
typename Completion<T>::Awaiter awaitCompletion(const Completion<T>& completion) {
    return completion.wait();
}

}  // namespace inkvale
