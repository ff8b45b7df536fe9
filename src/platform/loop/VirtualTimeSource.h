#pragma once

#include <chrono>

#include "platform/loop/TimeSource.h"

namespace inkvale {

// Clocks moved by hand. Time is kept in whole nanoseconds, so frames of 0.05 s add up to
// exactly 1 s after twenty of them and waits compare without rounding surprises.
//
// It starts at monotonic zero, at 2026-01-01 00:00:00 UTC, with a UTC offset of zero, unless
// told otherwise.
class VirtualTimeSource final : public TimeSource {
public:
    VirtualTimeSource();

    [[nodiscard]] std::chrono::nanoseconds now() const override { return now_; }
    [[nodiscard]] std::chrono::system_clock::time_point utcNow() const override;
    [[nodiscard]] LocalTime localNow() const override;

    // Jumps forward to `target`; a target in the past changes nothing.
    void waitUntil(std::chrono::nanoseconds target) override;

    // Moves every clock forward together. Fails with a GameError for a negative or
    // non-finite amount.
    void advance(double seconds);
    void advance(std::chrono::nanoseconds amount);

    // Sets the wall clocks without moving the monotonic clock, as a player changing the
    // device's date would.
    void setUtc(std::chrono::system_clock::time_point utc);
    void setUtcOffset(std::chrono::seconds offset);
    // Moves the wall clocks only (negative goes back).
    void shiftWallClock(double seconds);

    // Whole nanoseconds nearest to `seconds`; GameError for a non-finite value.
    static std::chrono::nanoseconds toNanoseconds(double seconds);

private:
    std::chrono::nanoseconds now_{0};
    // The wall clock at monotonic zero; readings add now_ to it.
    std::chrono::system_clock::time_point utcAtStart_;
    std::chrono::seconds utcOffset_{0};
};

}  // namespace inkvale
