#pragma once

#include "platform/elements/Vec2.h"
#include "platform/sdl/CanvasViewport.h"

namespace inkvale {

// An affine map from canvas space (reference pixels, y up) to output pixels (y down):
//   out.x = a * x + c * y + tx,   out.y = b * x + d * y + ty.
// Rotations and scales of elements and animations compose onto it as they nest.
struct DrawTransform {
    float a = 1.0F;
    float b = 0.0F;
    float c = 0.0F;
    float d = 1.0F;
    float tx = 0.0F;
    float ty = 0.0F;

    // The canvas placed in the viewport.
    static DrawTransform of(const CanvasViewport& viewport);

    [[nodiscard]] Vec2 apply(Vec2 point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }

    // This transform after a canvas-space change about `pivot`: scaled by `scale`, turned
    // by `degrees` counter-clockwise, then moved by `shift`.
    [[nodiscard]] DrawTransform around(Vec2 pivot, float degrees, Vec2 scale, Vec2 shift) const;

    // No rotation or shear: rects stay rects, so they can be snapped to whole pixels and
    // clipped exactly.
    [[nodiscard]] bool isAxisAligned() const { return b == 0.0F && c == 0.0F; }
};

}  // namespace inkvale
