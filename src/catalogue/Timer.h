#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The ink refill countdown of the main screen. Its state is one for the process (the
// balances and the save read it without a reference to the screen); the behaviour,
// attached to an element of the main screen, runs it every fixed tick.
//
// It stands still until it was given its seconds (the load of the save sets them, a full
// bottle restarts them), so no ink comes from a countdown that never started. While the
// bottle is full or ink is unlimited (limitReached) it stands still too. Otherwise
// each tick takes the tick's length off the seconds left and "TimerText" shows them as
// "HH:MM:SS"; at zero one ink is added and the countdown restarts at the reload time.
// While the main screen is away (another scene over it, focus lost) the countdown is held:
// the catch-up on its return counts that time once.
class Timer final : public Behaviour {
public:
    static constexpr std::string_view TIMER_TEXT = "TimerText";

    void fixedUpdate() override;

    // One countdown step of `delta` seconds.
    static void tick(float delta);

    [[nodiscard]] static bool limitReached();
    [[nodiscard]] static float secondsLeft();
    // The seconds left rounded up to a whole number.
    [[nodiscard]] static std::int32_t getSecondsLeftInt();
    // Ignored while the limit is reached.
    static void setSecondsLeft(float value);
    // Sets limitReached; when true the countdown restarts at the reload time and
    // "TimerText" is emptied, so spending from a full bottle waits the full interval. A
    // failure is a critical error "ink limit reached".
    static void inksReachedLimit(bool reached);

    // The main screen went away (true) or came back (false).
    static void setDisplayAway(bool away);
    [[nodiscard]] static bool displayAway();

    // "HH:MM:SS" of the whole seconds in `seconds` (hours not wrapped at a day).
    [[nodiscard]] static std::string formatCountdown(float seconds);
};

}  // namespace inkvale
