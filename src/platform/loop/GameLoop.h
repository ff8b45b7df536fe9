#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/loop/TimeSource.h"

namespace inkvale {

class Process;
class RoutineRunner;

// The frame loop. Each frame reads the time source once, runs the fixed ticks that the
// elapsed time owes (0.02 s each, accumulated), then the frame callbacks, then the waiting
// routines, then the late-frame callbacks (layout, drawing and deferred destroys go there).
// Callbacks run in registration order; removing one, even the running one, is safe at any
// time, and one added during a frame first runs in the next frame.
//
// The loop made last in the current Process is the current loop until it is destroyed.
class GameLoop {
public:
    using Callback = std::function<void()>;
    using ErrorHandler = std::function<void(const std::exception_ptr&)>;
    using CallbackId = std::uint64_t;
    // Blocks until input arrives or the time source reaches `until` (nanoseconds::max():
    // no deadline), whichever comes first.
    using IdleWait = std::function<void(std::chrono::nanoseconds until)>;

    // Whether a callback needs every frame (the default) or only runs in the frames that
    // something else asked for: input, a routine's wait, requestFrame().
    enum class Wake { EveryFrame, OnDemand };

    static constexpr double FIXED_DELTA_TIME = 0.02;
    static constexpr std::chrono::nanoseconds FIXED_STEP{20'000'000};

    explicit GameLoop(TimeSource& time);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // The current Process's loop; GameError when it has none.
    static GameLoop& current();
    static bool exists();

    // Frames per second that runFrames(), advance() and run() pace to; 60 unless set.
    // GameError for a rate below 1.
    void setTargetFrameRate(int framesPerSecond);
    [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }

    // At most this many fixed ticks run in one frame; the whole ticks a stall owes beyond
    // that are dropped so a slow frame cannot make the next one slower. 10 unless set.
    void setMaxFixedTicksPerFrame(int ticks);
    [[nodiscard]] int maxFixedTicksPerFrame() const { return maxFixedTicksPerFrame_; }

    CallbackId onFixedTick(Callback callback, Wake wake = Wake::EveryFrame);
    CallbackId onFrame(Callback callback, Wake wake = Wake::EveryFrame);
    CallbackId onLateFrame(Callback callback, Wake wake = Wake::EveryFrame);
    // True when the callback was registered and had not been removed yet.
    bool remove(CallbackId id);

    // Where failures escaping a callback or a routine go. Without a handler they propagate
    // out of the frame, so nothing is lost silently.
    void setErrorHandler(ErrorHandler handler);
    void reportError(const std::exception_ptr& error);

    // One frame at the time source's present instant. GameError when called from inside a
    // frame.
    void frame();
    // Frames paced at the target rate: on virtual time the clock jumps from frame to frame,
    // on real time the thread sleeps between them. Both stop early once quit() was called.
    void runFrames(int count);
    // Frames at the target rate until `seconds` have passed; the last frame is shorter
    // when needed so the clock ends exactly there. Zero seconds runs no frame.
    void advance(double seconds);
    // Frames until quit(); clears an earlier quit request first.
    void run();

    // With an idle wait, run() and advance() sleep in it instead of running frames while
    // no frame is owed: every callback is OnDemand, no routine waits for a frame or a
    // predicate, the next timed wait is later than the next paced frame, and nothing asked
    // for a frame. A frame runs at once on waking. Empty (the default): frames are always
    // paced at the target rate.
    void setIdleWait(IdleWait wait);
    // The next frame is owed: input arrived, or something on screen still moves.
    void requestFrame() { frameRequested_ = true; }
    // Times the loop slept in its idle wait.
    [[nodiscard]] std::uint64_t idleWaits() const { return idleWaits_; }
    void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // Frames begun so far; during frame N it is N.
    [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }
    [[nodiscard]] std::uint64_t fixedTickCount() const { return fixedTickCount_; }
    // The time source's instant at the start of the current (or last) frame.
    [[nodiscard]] std::chrono::nanoseconds frameTimeExact() const { return frameTime_; }
    [[nodiscard]] double time() const;
    // Seconds between the start of the previous frame (or the loop's creation) and this one.
    [[nodiscard]] double deltaTime() const;
    [[nodiscard]] bool inFrame() const { return inFrame_; }

    [[nodiscard]] TimeSource& timeSource() const { return time_; }

private:
    friend class RoutineRunner;

    enum class Phase { FixedTick, Frame, LateFrame };
    struct Entry {
        CallbackId id;
        Phase phase;
        Callback callback;
        Wake wake = Wake::EveryFrame;
        bool removed = false;
    };

    CallbackId add(Phase phase, Callback callback, Wake wake);
    // When the next frame is owed: nanoseconds::min() for the next paced frame, an instant,
    // or nanoseconds::max() for nothing but input. Clears a frame request.
    [[nodiscard]] std::chrono::nanoseconds frameOwedAt();
    // Sleeps in the idle wait until `limit` at most when no frame is owed before the next
    // paced frame; true when it slept.
    bool idleUntil(std::chrono::nanoseconds limit);
    void runPhase(Phase phase);
    void runFrame();
    void pacedFrame();
    void anchorPacing();
    [[nodiscard]] std::chrono::nanoseconds nextPacedTarget() const;
    void compact();

    void addRunner(RoutineRunner& runner);
    void removeRunner(RoutineRunner& runner);

    TimeSource& time_;
    Process* process_;
    GameLoop* previous_;

    int targetFrameRate_ = 60;
    int maxFixedTicksPerFrame_ = 10;

    std::uint64_t frameCount_ = 0;
    std::uint64_t fixedTickCount_ = 0;
    std::chrono::nanoseconds frameTime_{0};
    std::chrono::nanoseconds delta_{0};
    std::chrono::nanoseconds accumulator_{0};

    // Paced frame k lands at origin + k / rate, computed from the frame index so that
    // rounding never drifts.
    std::chrono::nanoseconds pacingOrigin_{0};
    std::int64_t pacedFrames_ = 0;

    bool inFrame_ = false;
    bool quitRequested_ = false;
    int iterating_ = 0;
    bool needsCompaction_ = false;

    CallbackId nextId_ = 1;
    // Entries are boxed so one running callback stays put while others are added.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<RoutineRunner*> runners_;
    ErrorHandler errorHandler_;
    IdleWait idleWait_;
    bool frameRequested_ = false;
    std::uint64_t idleWaits_ = 0;
};

}  // namespace inkvale
