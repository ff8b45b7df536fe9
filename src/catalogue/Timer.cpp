/*
 * Counts down to the next ink and grants it at zero. The fixed update feeds tick(), which works on
 * one TimerState held by the process, so the static methods need no Timer instance. Ticking has no
 * effect until setSecondsLeft or inksReachedLimit(true) has supplied the seconds, and it pauses
 * while the limit is reached or the display is away.
 */
#include "Timer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>

#include "catalogue/GameControl.h"
#include "catalogue/SceneLabels.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/Process.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

namespace {

struct TimerState {
    bool limitReached = false;
    float secondsLeft = 0.0F;
    bool displayAway = false;
    // Whether the countdown was given its seconds (by the save's load, or by a full bottle).
    // Before that it stands at 0, and ticking would hand out an ink that nothing earned.
    bool given = false;
};

TimerState& state() {
    return Process::current().state<TimerState>();
}

float reloadTime() {
    return static_cast<float>(Settings::running().inkReloadTimeSeconds);
}

}  // namespace

void Timer::fixedUpdate() {
    tick(static_cast<float>(GameLoop::FIXED_DELTA_TIME));
}

void Timer::tick(float delta) {
    TimerState& s = state();
    if (s.limitReached || s.displayAway || !s.given) {
        return;
    }
    // The loaded check comes first so that the preference is not read before the preferences
    // exist.
    if (PrefsControl::prefsLoaded() && PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK)) {
        s.limitReached = true;
    }
    s.secondsLeft -= delta;
    if (s.secondsLeft > 0.0F) {
        SceneLabels::setText(TIMER_TEXT, formatCountdown(s.secondsLeft));
    }
    if (s.secondsLeft <= 0.0F) {
        GameControl::addInk(1, false, GameControl::RESTORED_BY_TIME);
        // Assigned after addInk, so the reload time replaces any seconds set during that call. The
        // overshoot is dropped: with 0.01 s left and a 0.02 s tick, the next countdown still
        // starts at the full reload time.
        state().secondsLeft = reloadTime();
    }
}

bool Timer::limitReached() {
    return state().limitReached;
}

float Timer::secondsLeft() {
    return state().secondsLeft;
}

std::int32_t Timer::getSecondsLeftInt() {
    // Rounding up counts a started second: 0.2 s left gives 1 here, while formatCountdown shows it
    // as 00:00:00.
    return static_cast<std::int32_t>(std::ceil(state().secondsLeft));
}

void Timer::setSecondsLeft(float value) {
    TimerState& s = state();
    if (!s.limitReached) {
        s.secondsLeft = value;
        s.given = true;
    }
}

void Timer::inksReachedLimit(bool reached) {
    TimerState& s = state();
    // Set outside the try, so the flag keeps its new value even when the restart below throws.
    // Passing false leaves the seconds untouched.
    s.limitReached = reached;
    if (!reached) {
        return;
    }
    try {
        s.secondsLeft = reloadTime();
        s.given = true;
        SceneLabels::setText(TIMER_TEXT, "");
    } catch (const std::exception& failure) {
        SimpleLogger::CriticalError("ink limit reached", failure);
    }
}

void Timer::setDisplayAway(bool away) {
    state().displayAway = away;
}

bool Timer::displayAway() {
    return state().displayAway;
}

std::string Timer::formatCountdown(float seconds) {
    // For example, 3725.9 becomes 3725 and prints as 01:02:05.
    const auto whole = static_cast<long long>(std::floor(seconds));
    std::array<char, 40> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02lld:%02lld:%02lld", whole / 3600,
                  (whole / 60) % 60, whole % 60);
    return buffer.data();
}

}  // namespace inkvale
