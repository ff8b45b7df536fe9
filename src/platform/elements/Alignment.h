#pragma once

namespace inkvale {

// Where content sits inside a box: used by layout groups for their children and by texts
// for their lines. The order (rows from the top, columns from the left) is the one the
// alignment arithmetic relies on.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1: how far along the axis the content is pushed. Axis 0 counts from the left,
// axis 1 from the top (as groups place children from the top down).
[[nodiscard]] inline float alignmentOnAxis(Alignment alignment, int axis) {
    const int index = static_cast<int>(alignment);
    const int step = axis == 0 ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5F;
}

}  // namespace inkvale
