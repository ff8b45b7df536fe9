#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;
class GridLayoutGroup;

// Sizes a grid's cells to the screen's width (layout type "GridLayourColumnSizeUpdater", on
// an element with a grid layout): when it starts, the cells share the width of
// "CanvasMain" less the grid's padding and spacing among its fixed columns, and are
// heighToWidthKoef times as high as wide. GameError naming the element when it has no grid
// or no CanvasMain is open.
class GridLayourColumnSizeUpdater final : public Behaviour {
public:
    static constexpr float heighToWidthKoef = 1.2131945F;

    void start() override;

    // The cell size for a canvas of that width.
    static void fitCells(GridLayoutGroup& grid, float canvasWidth);
};

}  // namespace inkvale
