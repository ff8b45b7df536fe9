/*
 * Records what the innermost suspended coroutine of a routine waits for and decides when that wait
 * is over. The wait methods pass through suspend(), which stores the coroutine to continue and the
 * frame the wait began in; due() then tests the condition, nextWake() tells an idle loop how long
 * it may sleep, and resume() continues the stored coroutine.
 */
#include "platform/loop/RoutineTask.h"

#include "platform/GameError.h"
#include "platform/loop/CompletionSignal.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineRunner.h"

namespace inkvale {

RoutineTask::RoutineTask(RoutineRunner& runner, Id id, Routine::Handle root)
    : runner_(runner), id_(id), root_(root), leaf_(root) {
    // Children copy this pointer when awaited, so of() finds the one task from anywhere in the
    // chain.
    root_.promise().setTask(this);
}

RoutineTask::~RoutineTask() {
    // Destroying the root frame destroys the children it awaits, and every local object in
    // the chain, so a cancelled routine frees everything and never runs again.
    if (root_) {
        root_.destroy();
    }
}

RoutineTask& RoutineTask::of(Routine::Handle routine) {
    RoutineTask* task = routine.promise().task();
    if (task == nullptr) {
        throw GameError("A routine waited without being started: start it on a RoutineRunner");
    }
    return *task;
}

GameLoop& RoutineTask::loop() const {
    return runner_.loop();
}

void RoutineTask::suspend(Routine::Handle leaf, Kind kind) {
    leaf_ = leaf;
    kind_ = kind;
    afterFrame_ = loop().frameCount();
    // Clears the previous wait's condition, so the callers set theirs only after this call.
    predicate_ = nullptr;
    signal_ = nullptr;
}

void RoutineTask::waitNextFrame(Routine::Handle leaf) {
    suspend(leaf, Kind::NextFrame);
}

void RoutineTask::waitUntilTime(Routine::Handle leaf, std::chrono::nanoseconds wakeAt) {
    suspend(leaf, Kind::Time);
    wakeAt_ = wakeAt;
}

void RoutineTask::waitUntil(Routine::Handle leaf, std::function<bool()> predicate) {
    suspend(leaf, Kind::Predicate);
    predicate_ = std::move(predicate);
}

void RoutineTask::waitForSignal(Routine::Handle leaf, const CompletionSignal& signal) {
    suspend(leaf, Kind::Signal);
    signal_ = &signal;
}

bool RoutineTask::due() const {
    const GameLoop& gameLoop = loop();
    // A wait begun in frame 7 is first due in frame 8, even when its time has already passed.
    if (gameLoop.frameCount() <= afterFrame_) {
        return false;
    }
    switch (kind_) {
        case Kind::Start:
        case Kind::NextFrame:
            return true;
        case Kind::Time:
            return gameLoop.frameTimeExact() >= wakeAt_;
        case Kind::Predicate:
            return predicate_();
        case Kind::Signal:
            // With doneFrame() at 8, frame 9 is the earliest that wakes the waiter.
            return signal_->done() && gameLoop.frameCount() > signal_->doneFrame();
    }
    return false;
}

std::optional<std::chrono::nanoseconds> RoutineTask::nextWake() const {
    switch (kind_) {
        case Kind::Time:
            return wakeAt_;
        case Kind::Signal:
            if (!signal_->done()) {
                return std::nullopt;
            }
            return NEXT_FRAME;
        case Kind::Start:
        case Kind::NextFrame:
        case Kind::Predicate:
            return NEXT_FRAME;
    }
    return NEXT_FRAME;
}

void RoutineTask::resume() {
    // Enters the leaf directly; parents continue only as their children end.
    leaf_.resume();
}

}  // namespace inkvale
