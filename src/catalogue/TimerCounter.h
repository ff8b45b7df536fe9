#pragma once

#include <functional>
#include <string>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// A countdown label with an action at zero (the shop's timed offers). Attached to an
// element with a label; each fixed tick takes the tick's length off the seconds and shows
// them as "DDд HH:MM:SS" while above zero. Once within 0.1 s of zero the counter stops and
// runs its action on every tick from then on.
class TimerCounter final : public Behaviour {
public:
    void init(float seconds, std::function<void()> fallBack);

    void fixedUpdate() override;
    // One step of `delta` seconds.
    void tick(double delta);

    [[nodiscard]] float seconds() const { return static_cast<float>(seconds_); }

    // "DDд HH:MM:SS" of the whole seconds in `seconds`.
    [[nodiscard]] static std::string formatCountdown(double seconds);

private:
    // Kept in double: a float of two days' seconds has too few bits left for the tick, so
    // each tick would take off a rounded step and a promotion's clock would run slow.
    double seconds_ = 0.0;
    std::function<void()> fallBack_;
};

}  // namespace inkvale
