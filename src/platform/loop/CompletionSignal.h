#pragma once

#include <cstdint>

namespace inkvale {

class GameLoop;

// The part of a Completion that the loop reads: whether it is done and in which frame, so
// the waiting routine resumes in the frame after that one.
class CompletionSignal {
public:
    [[nodiscard]] bool done() const { return done_; }
    [[nodiscard]] std::uint64_t doneFrame() const { return doneFrame_; }

    // The loop of the routine waiting on it, or null when none waits.
    void watchFrom(const GameLoop* loop) { watcher_ = loop; }
    [[nodiscard]] bool awaited() const { return awaited_; }
    void markAwaited() { awaited_ = true; }

protected:
    // GameError naming `what` when already done.
    void markDone(const char* what);

private:
    bool done_ = false;
    bool awaited_ = false;
    std::uint64_t doneFrame_ = 0;
    const GameLoop* watcher_ = nullptr;
};

}  // namespace inkvale
