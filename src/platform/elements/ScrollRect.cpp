/*
 * Records scroll settings and marks the layout dirty; the content itself moves in the next layout
 * pass.
 */
#include "platform/elements/ScrollRect.h"

#include <algorithm>

namespace inkvale {

void ScrollRect::setContent(Element* content) {
    content_ = content;
    markLayoutDirty();
}

void ScrollRect::setViewport(Element* viewport) {
    viewport_ = viewport;
    markLayoutDirty();
}

void ScrollRect::setVertical(bool value) {
    vertical_ = value;
    markLayoutDirty();
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    const float clamped = std::clamp(value, 0.0F, 1.0F);
    // Compared after clamping, so asking for 1.2 while at 1 causes no relayout.
    if (clamped == position_) {
        return;
    }
    position_ = clamped;
    markLayoutDirty();
}

}  // namespace inkvale
