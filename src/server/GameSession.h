#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/AppFocus.h"

namespace inkvale {

// Reports how long the player kept the game in front: the event "game_session" with the
// local times the focus came and went, each time the game loses the focus or quits.
//
// Create it before the analytics client, so that its report joins the events the client
// sends on the same focus loss.
class GameSession {
public:
    // The start reported before the game ever had the focus: the earliest date there is.
    static constexpr std::string_view EARLIEST_DATE = "01/01/0001 00:00:00";

    // Subscribes to the current Process's AppFocus; reads local time from the current loop.
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // "MM/dd/yyyy HH:mm:ss" of a local date and time (written as a time point).
    [[nodiscard]] static std::string formatDate(std::chrono::system_clock::time_point wallClock);

private:
    void onFocusChange(AppFocusChange change);
    void report();
    [[nodiscard]] static std::chrono::system_clock::time_point localNow();

    AppFocus::Id subscription_ = 0;
    std::optional<std::chrono::system_clock::time_point> start_;
};

}  // namespace inkvale
