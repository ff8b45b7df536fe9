#pragma once

#include "platform/elements/LayoutGroup.h"
#include "platform/elements/Vec2.h"

namespace inkvale {

// Children in cells of one size, filled row by row from the upper left, with a fixed
// number of columns. Every child gets the cell size.
class GridLayoutGroup final : public LayoutGroup {
public:
    GridLayoutGroup() : LayoutGroup(Kind::Grid) {}

    [[nodiscard]] Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 value);
    [[nodiscard]] Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 value);
    [[nodiscard]] int columnCount() const { return columnCount_; }
    // Fails for a count below 1.
    void setColumnCount(int value);

private:
    Vec2 cellSize_{100.0F, 100.0F};
    Vec2 spacing_;
    int columnCount_ = 2;
};

}  // namespace inkvale
