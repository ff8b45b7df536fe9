/*
 * Turns focus changes into session reports: gaining the focus stores the local time in start_, and
 * losing it or quitting sends that start with the current local time as the end. The subscription
 * made in the constructor drives everything, and start_ is the only state carried from one change
 * to the next.
 */
#include "GameSession.h"

#include <array>
#include <cstdio>
#include <string>

#include "AnalyticsClient.h"
#include "platform/analytics/EventEnum.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

GameSession::GameSession() {
    subscription_ =
        AppFocus::current().subscribe([this](AppFocusChange change) { onFocusChange(change); });
}

// The subscribed lambda holds this, so it must not outlive the session. Once the Process is gone,
// there is no current AppFocus to unsubscribe from.
GameSession::~GameSession() {
    if (Process::exists()) {
        AppFocus::current().unsubscribe(subscription_);
    }
}

std::string GameSession::formatDate(std::chrono::system_clock::time_point wallClock) {
    using namespace std::chrono;
    // floor rounds down even before the epoch, so the remainder below is never negative: one
    // second before it gives the previous day at 23:59:59.
    const sys_days day = floor<days>(wallClock);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(floor<seconds>(wallClock - day));
    std::array<char, 32> text{};
    const int written = std::snprintf(
        text.data(), text.size(), "%02u/%02u/%04d %02d:%02d:%02d",
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return std::string(text.data(), written > 0 ? static_cast<std::size_t>(written) : 0U);
}

std::chrono::system_clock::time_point GameSession::localNow() {
    return GameLoop::current().timeSource().localNow().wallClock();
}

void GameSession::onFocusChange(AppFocusChange change) {
    switch (change) {
        case AppFocusChange::FocusGained:
            start_ = localNow();
            break;
        case AppFocusChange::FocusLost:
        case AppFocusChange::Quitting:
            // start_ stays set, so a quit that follows a focus loss reports again with the same
            // start.
            report();
            break;
        case AppFocusChange::Paused:
        case AppFocusChange::Resumed:
            break;
    }
}

void GameSession::report() {
    try {
        const std::string start = start_ ? formatDate(*start_) : std::string(EARLIEST_DATE);
        AnalyticsClient::sendEvent(EventEnum::game_session,
                                   {{"start", start}, {"end", formatDate(localNow())}});
    } catch (const std::exception& failure) {
        // A focus change must go on to its other listeners whatever happens here.
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("Error during the game session report: ") + failure.what());
    }
}

}  // namespace inkvale
