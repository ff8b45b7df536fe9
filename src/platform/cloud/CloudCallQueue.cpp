#include "platform/cloud/CloudCallQueue.h"

#include <exception>
#include <utility>

namespace inkvale {

CloudCallQueue::CloudCallQueue(GameLoop& loop) : loop_(loop) {
    frameCallback_ = loop_.onFrame([this] { frame(); });
}

CloudCallQueue::~CloudCallQueue() {
    *alive_ = false;
    loop_.remove(frameCallback_);
}

void CloudCallQueue::post(std::function<void()> call) {
    // frameCount() is the frame running now, or the last one between frames; either way the
    // answer waits for a later one.
    calls_.push_back({loop_.frameCount(), std::move(call)});
}

void CloudCallQueue::frame() {
    const std::uint64_t now = loop_.frameCount();
    const std::shared_ptr<bool> alive = alive_;
    // An answer may post the next one (a read after an open): it sits behind this frame's
    // and waits for its own frame.
    while (!calls_.empty() && calls_.front().postedInFrame < now) {
        std::function<void()> call = std::move(calls_.front().run);
        calls_.pop_front();
        try {
            call();
        } catch (...) {
            // Reported here rather than escaping, so the answers behind this one still run.
            if (!*alive) {
                throw;
            }
            loop_.reportError(std::current_exception());
        }
        if (!*alive) {
            return;
        }
    }
}

}  // namespace inkvale
