/*
 * Both setters mark the layout dirty even when the new value equals the old.
 */
#include "platform/elements/LayoutGroup.h"

namespace inkvale {

void LayoutGroup::setPadding(Padding value) {
    padding_ = value;
    markLayoutDirty();
}

void LayoutGroup::setChildAlignment(Alignment value) {
    childAlignment_ = value;
    markLayoutDirty();
}

}  // namespace inkvale
