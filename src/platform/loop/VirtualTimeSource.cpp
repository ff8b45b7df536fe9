/*
 * Keeps one monotonic count, now_, and derives the wall clocks from it: UTC is utcAtStart_ plus
 * now_, and local time is that with utcOffset_. Moving now_ therefore moves all the clocks
 * together, while setUtc and shiftWallClock change only the base and leave monotonic deadlines
 * alone.
 */
#include "platform/loop/VirtualTimeSource.h"

#include <cmath>
#include <string>

#include "platform/GameError.h"

namespace inkvale {

namespace {
// 2026-01-01 00:00:00 UTC.
constexpr std::chrono::seconds DEFAULT_START_SINCE_EPOCH{1767225600};
}  // namespace

VirtualTimeSource::VirtualTimeSource()
    : utcAtStart_(std::chrono::system_clock::time_point(DEFAULT_START_SINCE_EPOCH)) {}

std::chrono::system_clock::time_point VirtualTimeSource::utcNow() const {
    // The cast is needed where the system clock ticks coarser than a nanosecond; the remainder is
    // lost from this reading only, not from now_.
    return utcAtStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(now_);
}

LocalTime VirtualTimeSource::localNow() const {
    return LocalTime{utcNow(), utcOffset_};
}

void VirtualTimeSource::waitUntil(std::chrono::nanoseconds target) {
    if (target > now_) {
        now_ = target;
    }
}

std::chrono::nanoseconds VirtualTimeSource::toNanoseconds(double seconds) {
    if (!std::isfinite(seconds)) {
        throw GameError("Virtual time: " + std::to_string(seconds) + " is not a number of seconds");
    }
    // Rounds instead of truncating, because a fraction such as 0.05 has no exact double; it still
    // becomes 50,000,000 ns.
    return std::chrono::nanoseconds(std::llround(seconds * 1e9));
}

void VirtualTimeSource::advance(double seconds) {
    // The sign is tested before the conversion, since a tiny negative such as -1e-10 would round
    // to 0 ns and pass the check in the other overload.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw GameError("Virtual time cannot advance by " + std::to_string(seconds) +
                        " seconds: the amount must be zero or more");
    }
    advance(toNanoseconds(seconds));
}

void VirtualTimeSource::advance(std::chrono::nanoseconds amount) {
    if (amount.count() < 0) {
        throw GameError("Virtual time cannot advance by " + std::to_string(amount.count()) +
                        " ns: the amount must be zero or more");
    }
    now_ += amount;
}

void VirtualTimeSource::setUtc(std::chrono::system_clock::time_point utc) {
    // Takes off the time already run so that utcNow() gives `utc` at once: with now_ at 10 s and
    // `utc` at 12:00:00, the base becomes 11:59:50.
    utcAtStart_ = utc - std::chrono::duration_cast<std::chrono::system_clock::duration>(now_);
}

void VirtualTimeSource::setUtcOffset(std::chrono::seconds offset) {
    utcOffset_ = offset;
}

void VirtualTimeSource::shiftWallClock(double seconds) {
    utcAtStart_ +=
        std::chrono::duration_cast<std::chrono::system_clock::duration>(toNanoseconds(seconds));
}

}  // namespace inkvale
