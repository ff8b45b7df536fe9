#pragma once

#include <coroutine>
#include <exception>

namespace inkvale {

class RoutineTask;

// A waiting routine: a coroutine that the loop resumes frame by frame. A function returning
// Routine may co_await nextFrame(), seconds(s), until(predicate), a Completion, or another
// Routine (which then runs as a child until it ends; its failure comes out of the co_await).
//
// A Routine does nothing until it is started on a RoutineRunner or awaited by a running
// routine; the Routine object owns the coroutine frame until then.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    class promise_type {
    public:
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                // A child hands control back to the routine that awaited it; a started
                // routine stays suspended at its end for its runner to collect.
                std::coroutine_handle<> await_suspend(Handle finished) noexcept {
                    const std::coroutine_handle<> next = finished.promise().continuation_;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error_ = std::current_exception(); }

        // The started routine this one runs as part of; null before it is started.
        [[nodiscard]] RoutineTask* task() const noexcept { return task_; }
        void setTask(RoutineTask* task) noexcept { task_ = task; }
        [[nodiscard]] const std::exception_ptr& error() const noexcept { return error_; }

    private:
        friend class Routine;
        RoutineTask* task_ = nullptr;
        std::coroutine_handle<> continuation_;
        std::exception_ptr error_;
    };

    // Runs a child routine inside the awaiting one and owns the child's frame, so destroying
    // the parent (cancelling it) destroys the child too.
    class ChildAwaiter {
    public:
        explicit ChildAwaiter(Handle child) noexcept : child_(child) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept;
        ChildAwaiter& operator=(ChildAwaiter&&) = delete;
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        ~ChildAwaiter();

        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();

    private:
        Handle child_;
    };

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    ChildAwaiter operator co_await() &&;

    // Hands the coroutine frame to the caller (the runner); this object is empty after.
    Handle release() noexcept;
    [[nodiscard]] bool empty() const noexcept { return !handle_; }

private:
    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    Handle handle_;
};

}  // namespace inkvale
