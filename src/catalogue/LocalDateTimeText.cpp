/*
 * Turns a wall-clock time into text and back. Reading splits the text at the space, takes the
 * field order from the date's separator, then checks digits, ranges and the calendar. A failure in
 * any of these steps comes back as an empty optional, which parse turns into the GameError.
 * Writing uses the month-first form, which the reader accepts.
 */
#include "LocalDateTimeText.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// Digits only, between `minDigits` and `maxDigits` of them.
std::optional<int> number(std::string_view piece, std::size_t minDigits, std::size_t maxDigits) {
    // The length limit also keeps the sum small: callers ask for four digits at most, so the int
    // cannot overflow. Empty pieces and signs are refused.
    if (piece.size() < minDigits || piece.size() > maxDigits) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<LocalDateTimeText::WallClock> read(std::string_view text) {
    const auto halves = TextUtil::split(TextUtil::trim(text), ' ');
    if (halves.size() != 2) {
        return std::nullopt;
    }
    // A slash means month first: "03/04/2024" is 4 March, while "03.04.2024" is 3 April.
    const bool invariant = halves[0].find('/') != std::string_view::npos;
    const auto date = TextUtil::split(halves[0], invariant ? '/' : '.');
    const auto time = TextUtil::split(halves[1], ':');
    if (date.size() != 3 || time.size() != 3) {
        return std::nullopt;
    }
    const auto first = number(date[0], 1, 2);
    const auto second = number(date[1], 1, 2);
    const auto year = number(date[2], 4, 4);
    const auto hours = number(time[0], 1, 2);
    const auto minutes = number(time[1], 2, 2);
    const auto seconds = number(time[2], 2, 2);
    // The empty checks stand first, so the values are read only when present.
    if (!first || !second || !year || !hours || !minutes || !seconds || *hours > 23 ||
        *minutes > 59 || *seconds > 59) {
        return std::nullopt;
    }
    const int month = invariant ? *first : *second;
    const int day = invariant ? *second : *first;
    const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    // Catches what the digit counts let through, such as month 13 or 31 April.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{ymd} + std::chrono::hours{*hours} +
           std::chrono::minutes{*minutes} + std::chrono::seconds{*seconds};
}

}  // namespace

std::string LocalDateTimeText::format(WallClock wallClock) {
    // Rounding down, not toward zero, keeps the time of day positive before 1970: one second
    // before the epoch gives 31 December 1969, 23:59:59.
    const auto days = std::chrono::floor<std::chrono::days>(wallClock);
    const std::chrono::year_month_day ymd{days};
    const std::chrono::hh_mm_ss clock{wallClock - days};
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02u/%02u/%04d %02d:%02d:%02d",
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(ymd.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buffer.data();
}

LocalDateTimeText::WallClock LocalDateTimeText::parse(std::string_view text) {
    if (const auto parsed = read(text)) {
        return *parsed;
    }
    throw GameError("Not a local date and time: '" + std::string(text) +
                    "' (expected MM/dd/yyyy HH:mm:ss or dd.MM.yyyy H:mm:ss)");
}

}  // namespace inkvale
