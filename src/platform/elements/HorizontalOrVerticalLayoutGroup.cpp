/*
 * Stores the settings of a row or column and marks the layout dirty after each change, as the
 * layout pass derives child sizes and positions from them.
 */
#include "platform/elements/HorizontalOrVerticalLayoutGroup.h"

namespace inkvale {

void HorizontalOrVerticalLayoutGroup::setSpacing(float value) {
    spacing_ = value;
    markLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::setChildControlSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    markLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::setChildForceExpand(bool width, bool height) {
    forceExpandWidth_ = width;
    forceExpandHeight_ = height;
    markLayoutDirty();
}

}  // namespace inkvale
