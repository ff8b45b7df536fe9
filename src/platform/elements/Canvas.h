#pragma once

#include "platform/elements/Component.h"
#include "platform/elements/Vec2.h"

namespace inkvale {

// The root of a screen. A root element with a canvas covers the reference resolution
// (1080 x 1920 unless set), whatever its own transform says; drawing scales that to the
// window. A canvas below the root is an ordinary element for layout.
class Canvas final : public Component {
public:
    static constexpr Vec2 REFERENCE_RESOLUTION{1080.0F, 1920.0F};

    [[nodiscard]] bool affectsLayout() const override { return true; }

    [[nodiscard]] Vec2 referenceResolution() const { return resolution_; }
    // Fails unless both sides are positive.
    void setReferenceResolution(Vec2 value);

private:
    Vec2 resolution_ = REFERENCE_RESOLUTION;
};

}  // namespace inkvale
