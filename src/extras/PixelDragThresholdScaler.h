#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Scales the drag threshold to the screen's density (layout type "PixelDragThresholdScaler",
// setting "threshold", the configured threshold in pixels, InputSystem::DRAG_THRESHOLD_DP
// unless set): when it starts, the input system's threshold becomes
// max(threshold, ⌊dpi × threshold / 160⌋), so a dense screen needs a longer move before a
// press turns into a drag and a sparse one never less than the configured one.
class PixelDragThresholdScaler final : public Behaviour {
public:
    static constexpr float BASE_DPI = 160.0F;

    void start() override;

    // The threshold for a screen of `dpi` dots per inch.
    [[nodiscard]] static int scaledThreshold(int threshold, float dpi);
};

}  // namespace inkvale
