#pragma once

#include "platform/elements/Rect.h"
#include "platform/elements/Vec2.h"

namespace inkvale {

// Where an element sits in its parent: anchors are fractions (0..1) of the parent's rect,
// offsets are reference pixels from the anchors to the element's lower-left (offsetMin) and
// upper-right (offsetMax) corners; y grows upwards. The pivot (fractions of the element's
// own size) is the point that scale applies around and that anchoredPosition places.
//
// The derived pair follows the usual engine semantics:
//   anchoredPosition = the pivot's distance from the anchors' reference point
//                    = offsetMin + sizeDelta * pivot,
//   sizeDelta        = offsetMax - offsetMin (the size when both anchors coincide).
// Setting either keeps the other; changing anchors keeps both, so the offsets stay.
// A value type: an Element owns one and marks itself for relayout when it is edited.
class RectTransform {
public:
    [[nodiscard]] Vec2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vec2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vec2 offsetMin() const { return offsetMin_; }
    [[nodiscard]] Vec2 offsetMax() const { return offsetMax_; }
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    [[nodiscard]] Vec2 scale() const { return scale_; }
    // Degrees counter-clockwise about the pivot; drawing applies it, layout does not.
    [[nodiscard]] float rotation() const { return rotation_; }

    void setAnchorMin(Vec2 value) { anchorMin_ = value; }
    void setAnchorMax(Vec2 value) { anchorMax_ = value; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setOffsetMin(Vec2 value) { offsetMin_ = value; }
    void setOffsetMax(Vec2 value) { offsetMax_ = value; }
    // Keeps anchoredPosition and sizeDelta, so the rect moves around the new pivot, as
    // engines do when a script assigns the pivot.
    void setPivot(Vec2 value);
    void setScale(Vec2 value) { scale_ = value; }
    void setRotation(float degrees) { rotation_ = degrees; }

    [[nodiscard]] Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 value);
    [[nodiscard]] Vec2 sizeDelta() const;
    void setSizeDelta(Vec2 value);
    void setAnchoredPositionOnAxis(int axis, float value);
    void setSizeDeltaOnAxis(int axis, float value);

    // Anchors 0..1 on both axes and zero offsets: the element covers its parent.
    void setStretch();

    // Makes the size on one axis `size` given the parent's size, keeping the anchors and
    // the anchored position.
    void setSizeWithCurrentAnchors(int axis, float size, Vec2 parentSize);

    // The element's rect in its parent's space (origin at the parent's lower-left corner),
    // before scale, for a parent of the given size.
    [[nodiscard]] Rect rectIn(Vec2 parentSize) const;

private:
    Vec2 anchorMin_{0.5F, 0.5F};
    Vec2 anchorMax_{0.5F, 0.5F};
    Vec2 offsetMin_{-50.0F, -50.0F};
    Vec2 offsetMax_{50.0F, 50.0F};
    Vec2 pivot_{0.5F, 0.5F};
    Vec2 scale_{1.0F, 1.0F};
    float rotation_ = 0.0F;
};

}  // namespace inkvale
