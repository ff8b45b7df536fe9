/*
 * Sets the input system's drag threshold once at start from the configured value and the screen's
 * density.
 */
#include "PixelDragThresholdScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"

namespace inkvale {

int PixelDragThresholdScaler::scaledThreshold(int threshold, float dpi) {
    const auto scaled =
        static_cast<int>(std::floor(dpi * static_cast<float>(threshold) / BASE_DPI));
    // With a threshold of 10, 320 dpi gives 20, while 120 dpi gives 7 after rounding down and the
    // configured 10 is kept.
    return std::max(threshold, scaled);
}

void PixelDragThresholdScaler::start() {
    if (!InputSystem::exists()) {
        return;
    }
    InputSystem& input = InputSystem::current();
    const int threshold =
        settings().integer("threshold", static_cast<int>(InputSystem::DRAG_THRESHOLD_DP));
    // The density is the screen's dots per inch over the base 160.
    input.setDragThreshold(
        static_cast<float>(scaledThreshold(threshold, input.density() * BASE_DPI)));
}

}  // namespace inkvale
