#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/loop/GameLoop.h"

namespace inkvale {

// The cloud services' answers waiting for their frame. The game relies on every callback
// and sign-in event arriving later, never inside the call that asked for it (the caller may
// not have stored its continuation yet), so an answer posted during frame N runs in frame
// N+1 and one posted between frames runs in the next frame. Answers run in the order they
// were posted; one that fails goes to the loop's error handler and the others still run.
// Answers still waiting when the queue goes are dropped: nobody is left to take them. An
// answer may destroy the queue's owner (a test ending its service in a callback).
class CloudCallQueue {
public:
    // `loop` is observed and must outlive the queue.
    explicit CloudCallQueue(GameLoop& loop);
    ~CloudCallQueue();
    CloudCallQueue(const CloudCallQueue&) = delete;
    CloudCallQueue& operator=(const CloudCallQueue&) = delete;

    void post(std::function<void()> call);
    [[nodiscard]] std::size_t waiting() const { return calls_.size(); }

private:
    struct Call {
        std::uint64_t postedInFrame;
        std::function<void()> run;
    };

    void frame();

    GameLoop& loop_;
    std::deque<Call> calls_;
    GameLoop::CallbackId frameCallback_ = 0;
    // Cleared when the queue goes, so a frame whose answer destroyed it stops at once.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace inkvale
