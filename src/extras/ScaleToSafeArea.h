#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Moves its element's top edge below the system's part of the screen once, when it starts
// (layout type "ScaleToSafeArea"): offsetMax.y is lowered by the safe area's top inset. For
// an element that only needs it at start; SafeAreaFitter (src/ui) follows the insets and
// both edges every frame.
class ScaleToSafeArea final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
