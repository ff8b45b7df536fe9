/*
 * Builds the id from a single reading of the local wall clock, moved from the Unix epoch to year 1
 * and written out in decimal.
 */
#include "platform/loop/TransactionId.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <ratio>

#include "platform/loop/GameLoop.h"

namespace inkvale {

namespace {

// Ticks from 0001-01-01 to the Unix epoch, in 100 ns.
constexpr std::int64_t EPOCH_TICKS = 621'355'968'000'000'000;

std::chrono::system_clock::time_point localWallClock() {
    if (GameLoop::exists()) {
        return GameLoop::current().timeSource().localNow().wallClock();
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Adding the zone's offset makes the count itself read as local time: at two hours ahead, 7200
    // s are added and 10:00 UTC counts as 12:00.
    return now + std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

std::string transactionIdNow() {
    // A second holds 10,000,000 ticks and anything finer than a tick is dropped, so one second
    // after the epoch gives 621355968010000000.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            localWallClock().time_since_epoch())
            .count();
    return std::to_string(ticks + EPOCH_TICKS);
}

}  // namespace inkvale
