#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace inkvale::test {

// Runs `step` (poll the client and the loopback server, or run a frame) until `done` holds
// or `limit` of real time has passed; true when it holds. Loopback answers take real time,
// so the steps are spaced by a millisecond.
inline bool pumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace inkvale::test
