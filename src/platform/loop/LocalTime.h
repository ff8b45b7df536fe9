#pragma once

#include <chrono>

namespace inkvale {

// A reading of the local wall clock: the instant (as UTC) and the offset of the device's
// time zone at that instant. The game shows and compares local dates (daily rewards, "today"
// in the rating) through wallClock(), which is the local date and time written as if it were
// a UTC instant.
struct LocalTime {
    std::chrono::system_clock::time_point utc{};
    std::chrono::seconds utcOffset{0};

    [[nodiscard]] std::chrono::system_clock::time_point wallClock() const {
        return utc + utcOffset;
    }
};

}  // namespace inkvale
