/*
 * Subtracts the safe area's top inset from offsetMax.y once, at start: with an inset of 50, 0
 * becomes -50.
 */
#include "ScaleToSafeArea.h"

#include "platform/SafeArea.h"
#include "platform/elements/Element.h"

namespace inkvale {

void ScaleToSafeArea::start() {
    const float top = SafeArea::current().top;
    if (top == 0.0F) {
        return;
    }
    RectTransform& transform = element().editRectTransform();
    const Vec2 offset = transform.offsetMax();
    transform.setOffsetMax({offset.x, offset.y - top});
}

}  // namespace inkvale
