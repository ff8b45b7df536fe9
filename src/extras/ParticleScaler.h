#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Fits particle effects drawn for a 632 x 632 area to their element (layout type
// "ParticleScaler"): every fixed tick while the main screen is not loading, each child gets
// the scale (width / 632, height / 632) of this element's rect on the open scene's canvas.
// Nothing happens while no scene canvas is open.
class ParticleScaler final : public Behaviour {
public:
    static constexpr float DESIGN_SIZE = 632.0F;

    void fixedUpdate() override;
};

}  // namespace inkvale
