/*
 * Counts seconds down on its element's label and calls the given action near zero. Until init
 * supplies the seconds they are 0, so a tick before that already takes the finished branch.
 */
#include "TimerCounter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

void TimerCounter::init(float seconds, std::function<void()> fallBack) {
    seconds_ = seconds;
    fallBack_ = std::move(fallBack);
}

void TimerCounter::fixedUpdate() {
    tick(GameLoop::FIXED_DELTA_TIME);
}

void TimerCounter::tick(double delta) {
    if (std::fabs(seconds_) < 0.1) {
        // Calling an empty std::function throws, so this check lets a counter run without an
        // action.
        if (fallBack_) {
            fallBack_();
        }
        return;
    }
    seconds_ -= delta;
    if (seconds_ > 0.0) {
        if (Text* label = element().get<Text>()) {
            label->text = formatCountdown(seconds_);
        }
    }
}

std::string TimerCounter::formatCountdown(double seconds) {
    // For example, 93784.5 becomes 93784, which is one day plus 7384 s, and prints as "01д
    // 02:03:04".
    const auto whole = static_cast<long long>(std::floor(seconds));
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02lldд %02lld:%02lld:%02lld", whole / 86400,
                  (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
    return buffer.data();
}

}  // namespace inkvale
