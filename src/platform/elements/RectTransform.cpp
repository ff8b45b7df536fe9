/*
 * Converts between the stored corner offsets and the derived anchored position and size delta. The
 * derived pair is never stored, so a setter for one works out the other from the current offsets,
 * then rewrites both offsets on its axis.
 */
#include "platform/elements/RectTransform.h"

namespace inkvale {

Vec2 RectTransform::anchoredPosition() const {
    const Vec2 size = sizeDelta();
    return {offsetMin_.x + size.x * pivot_.x, offsetMin_.y + size.y * pivot_.y};
}

Vec2 RectTransform::sizeDelta() const {
    return {offsetMax_.x - offsetMin_.x, offsetMax_.y - offsetMin_.y};
}

void RectTransform::setAnchoredPositionOnAxis(int axis, float value) {
    const float size = offsetMax_.get(axis) - offsetMin_.get(axis);
    const float min = value - size * pivot_.get(axis);
    offsetMin_.set(axis, min);
    offsetMax_.set(axis, min + size);
}

// Growth spreads around the pivot: offsets -50 and 50 with pivot 0.5 and value 200 become -100 and
// 100, the position staying 0.
void RectTransform::setSizeDeltaOnAxis(int axis, float value) {
    const float position = anchoredPosition().get(axis);
    const float min = position - value * pivot_.get(axis);
    offsetMin_.set(axis, min);
    offsetMax_.set(axis, min + value);
}

void RectTransform::setAnchoredPosition(Vec2 value) {
    setAnchoredPositionOnAxis(0, value.x);
    setAnchoredPositionOnAxis(1, value.y);
}

void RectTransform::setSizeDelta(Vec2 value) {
    setSizeDeltaOnAxis(0, value.x);
    setSizeDeltaOnAxis(1, value.y);
}

void RectTransform::setPivot(Vec2 value) {
    // Both are read before pivot_ changes, because anchoredPosition() depends on the old pivot.
    const Vec2 position = anchoredPosition();
    const Vec2 size = sizeDelta();
    pivot_ = value;
    offsetMin_ = {position.x - size.x * value.x, position.y - size.y * value.y};
    offsetMax_ = {offsetMin_.x + size.x, offsetMin_.y + size.y};
}

void RectTransform::setStretch() {
    anchorMin_ = {0.0F, 0.0F};
    anchorMax_ = {1.0F, 1.0F};
    offsetMin_ = {0.0F, 0.0F};
    offsetMax_ = {0.0F, 0.0F};
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size, Vec2 parentSize) {
    // Anchors set apart already give the element part of its size, so only the rest goes into the
    // delta: size 300 in a parent of 400 with anchors 0 and 1 gives -100.
    const float anchorSpan = anchorMax_.get(axis) - anchorMin_.get(axis);
    setSizeDeltaOnAxis(axis, size - parentSize.get(axis) * anchorSpan);
}

Rect RectTransform::rectIn(Vec2 parentSize) const {
    const float left = anchorMin_.x * parentSize.x + offsetMin_.x;
    const float bottom = anchorMin_.y * parentSize.y + offsetMin_.y;
    const float right = anchorMax_.x * parentSize.x + offsetMax_.x;
    const float top = anchorMax_.y * parentSize.y + offsetMax_.y;
    return {left, bottom, right - left, top - bottom};
}

}  // namespace inkvale
