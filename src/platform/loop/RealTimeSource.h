#pragma once

#include <chrono>

#include "platform/loop/TimeSource.h"

namespace inkvale {

// The device's clocks: steady_clock for pacing, system_clock and the C library's time zone
// for the wall clocks.
class RealTimeSource final : public TimeSource {
public:
    RealTimeSource();

    [[nodiscard]] std::chrono::nanoseconds now() const override;
    [[nodiscard]] std::chrono::system_clock::time_point utcNow() const override;
    [[nodiscard]] LocalTime localNow() const override;
    void waitUntil(std::chrono::nanoseconds target) override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace inkvale
