/*
 * Builds the affine map that takes canvas points to output pixels, and nests further turns and
 * scales inside it. of() gives the outermost map, and around() returns a new one without changing
 * its own.
 */
#include "platform/sdl/DrawTransform.h"

#include <cmath>
#include <numbers>

namespace inkvale {

DrawTransform DrawTransform::of(const CanvasViewport& viewport) {
    DrawTransform t;
    t.a = viewport.scale;
    // Negative because y flips: canvas y 0 lands on ty, the canvas's bottom edge, and y 1920 on
    // viewport.top.
    t.d = -viewport.scale;
    t.tx = viewport.left;
    t.ty = viewport.top + CanvasViewport::CANVAS_HEIGHT * viewport.scale;
    return t;
}

DrawTransform DrawTransform::around(Vec2 pivot, float degrees, Vec2 scale, Vec2 shift) const {
    // The canvas-space map p -> R * S * (p - pivot) + pivot + shift, then this one.
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    const float m00 = cosine * scale.x;
    const float m01 = -sine * scale.y;
    const float m10 = sine * scale.x;
    const float m11 = cosine * scale.y;
    // The constant part of the canvas-space map; with no shift, the pivot maps to itself.
    const float mx = pivot.x + shift.x - (m00 * pivot.x + m01 * pivot.y);
    const float my = pivot.y + shift.y - (m10 * pivot.x + m11 * pivot.y);
    DrawTransform out;
    out.a = a * m00 + c * m10;
    out.b = b * m00 + d * m10;
    out.c = a * m01 + c * m11;
    out.d = b * m01 + d * m11;
    out.tx = a * mx + c * my + tx;
    out.ty = b * mx + d * my + ty;
    // A half turn leaves a sine near 1e-16 rather than 0; clearing such residue lets
    // isAxisAligned() hold.
    if (std::abs(out.b) < 1e-6F && std::abs(out.c) < 1e-6F) {
        out.b = 0.0F;
        out.c = 0.0F;
    }
    return out;
}

}  // namespace inkvale
