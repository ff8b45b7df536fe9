/*
 * Stores a grid's settings and marks the layout dirty after each change, so the next layout pass
 * places the children anew.
 */
#include "platform/elements/GridLayoutGroup.h"

#include <string>

#include "platform/GameError.h"

namespace inkvale {

void GridLayoutGroup::setCellSize(Vec2 value) {
    cellSize_ = value;
    markLayoutDirty();
}

void GridLayoutGroup::setSpacing(Vec2 value) {
    spacing_ = value;
    markLayoutDirty();
}

void GridLayoutGroup::setColumnCount(int value) {
    // The layout pass divides by the column count.
    if (value < 1) {
        throw GameError("Grid on element '" + elementName() + "' needs at least one column, got " +
                        std::to_string(value));
    }
    columnCount_ = value;
    markLayoutDirty();
}

}  // namespace inkvale
