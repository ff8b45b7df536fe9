/*
 * Keeps a list of started routines and drives them from wait to wait. start() runs a routine to
 * its first wait, resumeDue() continues those whose wait is over, and both go through resume(),
 * which hands ended or cancelled ones to finish(). Routine code can call back into the runner, so
 * a removed task leaves a null slot that compact() erases once iterating_ is back to zero.
 */
#include "platform/loop/RoutineRunner.h"

#include <algorithm>

#include "platform/GameError.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

RoutineRunner::RoutineRunner() : RoutineRunner(GameLoop::current()) {}

RoutineRunner::RoutineRunner(GameLoop& loop) : loop_(&loop) {
    loop.addRunner(*this);
}

RoutineRunner::~RoutineRunner() {
    stop();
    if (loop_ != nullptr) {
        loop_->removeRunner(*this);
    }
}

GameLoop& RoutineRunner::loop() const {
    if (loop_ == nullptr) {
        throw GameError("The routine runner's game loop no longer exists");
    }
    return *loop_;
}

bool RoutineRunner::live(const std::unique_ptr<RoutineTask>& task) {
    return task != nullptr && !task->cancelled;
}

RoutineRunner::Id RoutineRunner::start(Routine routine) {
    if (routine.empty()) {
        throw GameError("Cannot start an empty routine (one already started or moved from)");
    }
    if (loop_ == nullptr) {
        throw GameError("Cannot start a routine: the runner's game loop no longer exists");
    }
    const Id id = nextId_++;
    // Listed before it runs, so a stop() from inside the routine finds it. One that ends without
    // waiting is already destroyed when the caller gets its id.
    tasks_.push_back(std::make_unique<RoutineTask>(*this, id, routine.release()));
    resume(*tasks_.back());
    return id;
}

void RoutineRunner::resume(RoutineTask& task) {
    {
        ++iterating_;
        task.executing = true;
        // The coroutine machinery catches what the routine throws; nothing escapes here.
        task.resume();
        task.executing = false;
        --iterating_;
    }
    // A stop() during the run only set the flag, as an executing frame cannot be destroyed; it is
    // suspended now. The task no longer exists after finish().
    if (task.cancelled || task.root().done()) {
        finish(task);
    }
}

void RoutineRunner::finish(RoutineTask& task) {
    // Copied out first because the promise holding the error dies with the frame; a cancelled
    // routine's failure is dropped.
    const std::exception_ptr error = task.cancelled ? nullptr : task.root().promise().error();
    for (auto& slot : tasks_) {
        if (slot.get() == &task) {
            // Keep the task alive until it is out of the list, so code its locals run while
            // being destroyed sees a consistent runner.
            std::unique_ptr<RoutineTask> finished = std::move(slot);
            finished.reset();
            break;
        }
    }
    compact();
    if (error) {
        loop().reportError(error);
    }
}

void RoutineRunner::resumeDue() {
    {
        ++iterating_;
        // Restores the depth even when an error leaves through reportError(); a count stuck above
        // zero would stop compact() for good.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{iterating_};
        // Routines started during this pass already ran to their first wait.
        const std::size_t count = tasks_.size();
        // Indexing stays valid while routines start others and the vector grows; compaction waits,
        // so no slot shifts.
        for (std::size_t i = 0; i < count; ++i) {
            RoutineTask* task = tasks_[i].get();
            if (task == nullptr || task->cancelled) {
                continue;
            }
            bool due = false;
            try {
                due = task->due();
            } catch (...) {
                // A throwing predicate ends the wait, so the routine resumes and can receive the
                // failure.
                task->setWaitError(std::current_exception());
                due = true;
            }
            if (due) {
                resume(*task);
            }
        }
    }
    compact();
}

std::optional<std::chrono::nanoseconds> RoutineRunner::nextWake() const {
    std::optional<std::chrono::nanoseconds> earliest;
    for (const auto& task : tasks_) {
        if (task == nullptr || task->cancelled) {
            continue;
        }
        const std::optional<std::chrono::nanoseconds> wake = task->nextWake();
        // NEXT_FRAME is the smallest value, so it beats a timed wait: with wakes at 3 s and
        // NEXT_FRAME the result is NEXT_FRAME.
        if (wake && (!earliest || *wake < *earliest)) {
            earliest = wake;
        }
    }
    return earliest;
}

void RoutineRunner::stop() {
    std::vector<std::unique_ptr<RoutineTask>> doomed;
    for (auto& slot : tasks_) {
        if (slot == nullptr) {
            continue;
        }
        if (slot->executing) {
            slot->cancelled = true;
        } else {
            doomed.push_back(std::move(slot));
        }
    }
    compact();
    // Frames are destroyed after the list is settled: their locals' destructors may start
    // or stop routines on this runner.
    doomed.clear();
}

bool RoutineRunner::stop(Id id) {
    for (auto& slot : tasks_) {
        if (live(slot) && slot->id() == id) {
            if (slot->executing) {
                slot->cancelled = true;
                return true;
            }
            std::unique_ptr<RoutineTask> doomed = std::move(slot);
            // Erasing can shift the list and leave slot dangling, so the loop must end here.
            compact();
            doomed.reset();
            return true;
        }
    }
    return false;
}

bool RoutineRunner::isRunning(Id id) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [id](const std::unique_ptr<RoutineTask>& t) {
        return live(t) && t->id() == id;
    });
}

std::size_t RoutineRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), live));
}

void RoutineRunner::compact() {
    if (iterating_ == 0) {
        std::erase(tasks_, nullptr);
    }
}

void RoutineRunner::loopGone() {
    // Stops first, then clears loop_, so the destructor skips removeRunner() and start() throws.
    stop();
    loop_ = nullptr;
}

}  // namespace inkvale
