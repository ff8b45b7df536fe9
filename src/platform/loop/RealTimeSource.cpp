#include "platform/loop/RealTimeSource.h"

#include <ctime>
#include <thread>

namespace inkvale {

RealTimeSource::RealTimeSource() : start_(std::chrono::steady_clock::now()) {}

std::chrono::nanoseconds RealTimeSource::now() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start_);
}

std::chrono::system_clock::time_point RealTimeSource::utcNow() const {
    return std::chrono::system_clock::now();
}

LocalTime RealTimeSource::localNow() const {
    LocalTime reading;
    reading.utc = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(reading.utc);
    std::tm fields{};
    // The zone's offset at this instant, daylight saving included; a failed lookup leaves
    // the device on UTC rather than stopping the game.
    if (localtime_r(&seconds, &fields) != nullptr) {
        reading.utcOffset = std::chrono::seconds(fields.tm_gmtoff);
    }
    return reading;
}

void RealTimeSource::waitUntil(std::chrono::nanoseconds target) {
    const auto wakeAt =
        start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(target);
    if (wakeAt > std::chrono::steady_clock::now()) {
        std::this_thread::sleep_until(wakeAt);
    }
}

}  // namespace inkvale
