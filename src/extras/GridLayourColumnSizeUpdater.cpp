/*
 * Fits a grid's cells to the canvas width once, when the behaviour starts: the grid on the same
 * element and the open canvas are looked up first, and a missing one throws before any cell is
 * resized.
 */
#include "GridLayourColumnSizeUpdater.h"

#include <string>

#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/Layout.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

constexpr std::string_view CANVAS = "CanvasMain";

}  // namespace

void GridLayourColumnSizeUpdater::fitCells(GridLayoutGroup& grid, float canvasWidth) {
    const int columns = grid.columnCount();
    // Columns have one gap fewer than their number. With a canvas 1000 wide, padding of 20 on both
    // sides, spacing 30 and 3 columns: (1000 - 40 - 60) / 3 = 300 wide, so about 364 high.
    const float width = (canvasWidth - grid.padding().left - grid.padding().right -
                         grid.spacing().x * static_cast<float>(columns - 1)) /
                        static_cast<float>(columns);
    grid.setCellSize({width, width * heighToWidthKoef});
}

void GridLayourColumnSizeUpdater::start() {
    GridLayoutGroup* grid = element().get<GridLayoutGroup>();
    if (grid == nullptr) {
        throw GameError("GridLayourColumnSizeUpdater on '" + element().name() + "' has no grid");
    }
    Element* canvas = SceneManager::current().find(CANVAS);
    if (canvas == nullptr) {
        throw GameError("GridLayourColumnSizeUpdater on '" + element().name() + "': no " +
                        std::string(CANVAS) + " is open");
    }
    fitCells(*grid, canvas->localRect().width);
}

}  // namespace inkvale
