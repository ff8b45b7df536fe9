/*
 * Runs frames for the current Process: each takes the time, runs the fixed ticks it owes, then the
 * frame callbacks, the due routines and the late-frame callbacks. run and advance choose between
 * evenly paced frames and idle waits that skip frames nobody needs. Callbacks and runners may come
 * and go during a walk over their lists, so removal only marks a slot, and compact erases marked
 * slots once no walk is under way.
 */
#include "platform/loop/GameLoop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale {

namespace {

struct CurrentLoop {
    GameLoop* loop = nullptr;
};

// Counts the loop's nested walks over its lists, and clears the in-frame flag, even when a
// failure leaves the frame early.
class IterationScope {
public:
    explicit IterationScope(int& depth) : depth_(depth) { ++depth_; }
    ~IterationScope() { --depth_; }
    IterationScope(const IterationScope&) = delete;
    IterationScope& operator=(const IterationScope&) = delete;

private:
    int& depth_;
};

}  // namespace

GameLoop::GameLoop(TimeSource& time)
    : time_(time),
      process_(&Process::current()),
      previous_(process_->state<CurrentLoop>().loop),
      frameTime_(time.now()),
      pacingOrigin_(frameTime_) {
    // The outer loop was saved in previous_ by the initialiser list, so the destructor can put it
    // back.
    process_->state<CurrentLoop>().loop = this;
}

GameLoop::~GameLoop() {
    // Runners outliving their loop stop their routines now and refuse new ones.
    const std::vector<RoutineRunner*> runners = runners_;
    // Walks the copy, so a removeRunner call made meanwhile cannot shift the list underneath.
    for (RoutineRunner* runner : runners) {
        if (runner != nullptr) {
            runner->loopGone();
        }
    }
    // The process may be gone or another may be current by now, so process_ is used only after
    // this check.
    if (Process::exists() && &Process::current() == process_) {
        CurrentLoop& slot = process_->state<CurrentLoop>();
        if (slot.loop == this) {
            slot.loop = previous_;
        }
    }
}

GameLoop& GameLoop::current() {
    GameLoop* loop = Process::current().state<CurrentLoop>().loop;
    if (loop == nullptr) {
        throw GameError("No game loop exists in the current process: create an inkvale::GameLoop");
    }
    return *loop;
}

bool GameLoop::exists() {
    return Process::exists() && Process::current().state<CurrentLoop>().loop != nullptr;
}

void GameLoop::setTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1) {
        throw GameError("Target frame rate " + std::to_string(framesPerSecond) +
                        " is not allowed: it must be at least 1");
    }
    targetFrameRate_ = framesPerSecond;
    // The frames counted so far were spaced by the old rate, so counting restarts from the last
    // frame's time.
    anchorPacing();
}

void GameLoop::setMaxFixedTicksPerFrame(int ticks) {
    if (ticks < 1) {
        throw GameError("Maximum fixed ticks per frame " + std::to_string(ticks) +
                        " is not allowed: it must be at least 1");
    }
    maxFixedTicksPerFrame_ = ticks;
}

GameLoop::CallbackId GameLoop::onFixedTick(Callback callback, Wake wake) {
    return add(Phase::FixedTick, std::move(callback), wake);
}

GameLoop::CallbackId GameLoop::onFrame(Callback callback, Wake wake) {
    return add(Phase::Frame, std::move(callback), wake);
}

GameLoop::CallbackId GameLoop::onLateFrame(Callback callback, Wake wake) {
    return add(Phase::LateFrame, std::move(callback), wake);
}

GameLoop::CallbackId GameLoop::add(Phase phase, Callback callback, Wake wake) {
    if (!callback) {
        throw GameError("A loop callback must not be empty");
    }
    const CallbackId id = nextId_++;
    // Entries sit behind pointers, so the one whose callback is running stays in place when that
    // callback adds others and the vector grows.
    entries_.push_back(std::make_unique<Entry>(Entry{id, phase, std::move(callback), wake}));
    return id;
}

void GameLoop::setIdleWait(IdleWait wait) {
    idleWait_ = std::move(wait);
}

// Gives the time the next frame is needed: the smallest value for at once, the largest for not at
// all, otherwise the earliest wake of any runner. Asking uses up a pending frame request, so a
// caller told "at once" must go on to run a frame.
std::chrono::nanoseconds GameLoop::frameOwedAt() {
    constexpr auto NOW = std::chrono::nanoseconds::min();
    if (std::exchange(frameRequested_, false)) {
        return NOW;
    }
    for (const auto& entry : entries_) {
        if (!entry->removed && entry->wake == Wake::EveryFrame) {
            return NOW;
        }
    }
    auto owed = std::chrono::nanoseconds::max();
    for (const RoutineRunner* runner : runners_) {
        if (runner == nullptr) {
            continue;
        }
        if (const std::optional<std::chrono::nanoseconds> wake = runner->nextWake()) {
            owed = std::min(owed, *wake);
        }
    }
    return owed;
}

bool GameLoop::idleUntil(std::chrono::nanoseconds limit) {
    if (!idleWait_) {
        return false;
    }
    const std::chrono::nanoseconds owed = std::min(frameOwedAt(), limit);
    // Idling pays only past the next paced frame. At 50 frames a second, with pacing anchored at
    // 0, that is 20 ms: a wake at 15 ms returns false, one at 90 ms waits.
    if (owed <= nextPacedTarget()) {
        return false;
    }
    ++idleWaits_;
    idleWait_(owed);
    return true;
}

bool GameLoop::remove(CallbackId id) {
    for (const auto& entry : entries_) {
        if (entry->id == id && !entry->removed) {
            // The callback itself may be running: it is only marked here and freed once no
            // walk over the list is under way.
            entry->removed = true;
            needsCompaction_ = true;
            compact();
            return true;
        }
    }
    return false;
}

void GameLoop::setErrorHandler(ErrorHandler handler) {
    errorHandler_ = std::move(handler);
}

void GameLoop::reportError(const std::exception_ptr& error) {
    if (errorHandler_) {
        errorHandler_(error);
    } else {
        // With no handler, the failure leaves the frame and its remaining callbacks do not run;
        // with a handler that returns, the walk goes on.
        std::rethrow_exception(error);
    }
}

void GameLoop::runPhase(Phase phase) {
    {
        IterationScope scope(iterating_);
        // Entries added while walking sit past the count taken here, so they wait for the
        // next frame.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = entries_[i].get();
            // Checked at each step, so a callback removed by an earlier one in this walk does not
            // run.
            if (entry->removed || entry->phase != phase) {
                continue;
            }
            try {
                entry->callback();
            } catch (...) {
                reportError(std::current_exception());
            }
        }
    }
    compact();
}

void GameLoop::compact() {
    // A walk under way holds indices into these lists. The flag stays set, so the compact call
    // after the walk does the erasing.
    if (iterating_ > 0 || !needsCompaction_) {
        return;
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    std::erase(runners_, nullptr);
    needsCompaction_ = false;
}

// Runs a frame now, outside the pace, and makes the next paced frame due one full interval after
// it.
void GameLoop::frame() {
    runFrame();
    anchorPacing();
}

void GameLoop::runFrame() {
    if (inFrame_) {
        throw GameError("A frame cannot start inside frame " + std::to_string(frameCount_));
    }
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
        InFrame(const InFrame&) = delete;
        InFrame& operator=(const InFrame&) = delete;
    } inFrame(inFrame_);

    const std::chrono::nanoseconds now = time_.now();
    // A clock that steps back counts as no time passed, so the accumulator cannot shrink here.
    delta_ = std::max(now - frameTime_, std::chrono::nanoseconds(0));
    frameTime_ = now;
    ++frameCount_;

    accumulator_ += delta_;
    int ticks = 0;
    // If the step were 20 ms and the limit 3, a frame after 130 ms would run 3 ticks and leave 70
    // ms, of which the remainder below keeps 10 ms.
    while (accumulator_ >= FIXED_STEP && ticks < maxFixedTicksPerFrame_) {
        // Taken off before the tick runs, so a failure that leaves the frame does not make the
        // same tick run again.
        accumulator_ -= FIXED_STEP;
        ++ticks;
        ++fixedTickCount_;
        runPhase(Phase::FixedTick);
    }
    if (accumulator_ >= FIXED_STEP) {
        // A stall: forget the whole ticks it still owes, keep the fraction of one.
        accumulator_ %= FIXED_STEP;
    }

    runPhase(Phase::Frame);

    {
        IterationScope scope(iterating_);
        // Runners added during the walk wait for the next frame; one removed during it leaves a
        // null slot, hence the check.
        const std::size_t count = runners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (runners_[i] != nullptr) {
                runners_[i]->resumeDue();
            }
        }
    }
    compact();

    // Comes after the routines, so late callbacks see what those did in this frame.
    runPhase(Phase::LateFrame);
}

void GameLoop::anchorPacing() {
    pacingOrigin_ = frameTime_;
    pacedFrames_ = 0;
}

// Multiplies before dividing and counts from the origin, so rounding does not build up: at 60
// frames a second the first target is 16,666,666 ns after it and the third exactly 50,000,000.
std::chrono::nanoseconds GameLoop::nextPacedTarget() const {
    return pacingOrigin_ +
           std::chrono::nanoseconds((pacedFrames_ + 1) * 1'000'000'000LL / targetFrameRate_);
}

void GameLoop::pacedFrame() {
    const std::chrono::nanoseconds target = nextPacedTarget();
    if (time_.now() > target) {
        // Running late: this frame starts now and the pace restarts from it, rather than
        // rushing through frames to catch up.
        runFrame();
        anchorPacing();
        return;
    }
    time_.waitUntil(target);
    // Counted before the frame runs: a callback may call setTargetFrameRate, which resets the
    // count, and a later increment would push the next target back by one interval.
    ++pacedFrames_;
    runFrame();
}

void GameLoop::runFrames(int count) {
    // An earlier quit request still holds here and means no frames, whereas run clears it first.
    for (int i = 0; i < count && !quitRequested_; ++i) {
        pacedFrame();
    }
}

void GameLoop::advance(double seconds) {
    // Negated so that NaN, for which the comparison is false, is refused too.
    if (!(seconds >= 0.0)) {
        throw GameError("The loop cannot advance by " + std::to_string(seconds) +
                        " seconds: the amount must be zero or more");
    }
    const std::chrono::nanoseconds end = time_.now() + VirtualTimeSource::toNanoseconds(seconds);
    while (!quitRequested_ && time_.now() < end) {
        if (idleUntil(end)) {
            // Woken by input or a due wait, or at the end with nothing owed (then no frame).
            // The frame after waking is the one asked for.
            const bool requested = std::exchange(frameRequested_, false);
            if (time_.now() < end || requested) {
                frame();
            }
            continue;
        }
        if (nextPacedTarget() <= end) {
            pacedFrame();
        } else {
            // The rest is shorter than one interval, so a last frame runs at the end itself:
            // without idling, advancing 0.05 s at 50 frames a second from a fresh anchor aims for
            // frames at 20, 40 and 50 ms.
            time_.waitUntil(end);
            frame();
        }
    }
}

void GameLoop::run() {
    quitRequested_ = false;
    while (!quitRequested_) {
        if (idleUntil(std::chrono::nanoseconds::max())) {
            // The frame after waking answers any request made during the wait, which must not
            // cause a second one.
            frameRequested_ = false;
            frame();
            continue;
        }
        pacedFrame();
    }
}

double GameLoop::time() const {
    return std::chrono::duration<double>(frameTime_).count();
}

double GameLoop::deltaTime() const {
    return std::chrono::duration<double>(delta_).count();
}

void GameLoop::addRunner(RoutineRunner& runner) {
    // The loop keeps a plain pointer and uses it every frame, so a runner must be removed before
    // it is destroyed.
    runners_.push_back(&runner);
}

void GameLoop::removeRunner(RoutineRunner& runner) {
    for (RoutineRunner*& slot : runners_) {
        if (slot == &runner) {
            slot = nullptr;
            needsCompaction_ = true;
        }
    }
    compact();
}

}  // namespace inkvale
