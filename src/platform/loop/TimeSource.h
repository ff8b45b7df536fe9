#pragma once

#include <chrono>

#include "platform/loop/LocalTime.h"

namespace inkvale {

// Where the game reads time from: the monotonic clock that paces frames and the UTC and
// local wall clocks. The game runs on RealTimeSource; tests and the headless driver run on
// VirtualTimeSource, so every wait and every date they see is exact and repeatable.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    // Monotonic time since this source started. Never goes back.
    [[nodiscard]] virtual std::chrono::nanoseconds now() const = 0;

    // The same instant in seconds, the unit the game's arithmetic uses.
    [[nodiscard]] double secondsSinceStart() const {
        return std::chrono::duration<double>(now()).count();
    }

    [[nodiscard]] virtual std::chrono::system_clock::time_point utcNow() const = 0;
    [[nodiscard]] virtual LocalTime localNow() const = 0;

    // Returns once now() has reached `target`: the real clock sleeps, the virtual one jumps.
    // A target in the past returns at once.
    virtual void waitUntil(std::chrono::nanoseconds target) = 0;
};

}  // namespace inkvale
