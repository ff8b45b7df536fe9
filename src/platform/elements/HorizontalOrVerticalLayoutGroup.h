#pragma once

#include "platform/elements/LayoutGroup.h"

namespace inkvale {

// A row or a column of children with spacing between them. With "control child size" on
// an axis the group sets the children's sizes from their min, preferred and flexible sizes;
// with "force expand" every child is at least flexible 1 on that axis, so leftover room is
// shared out. Defaults are the engines': both flags on for both axes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    [[nodiscard]] bool isVertical() const { return kind() == Kind::Vertical; }
    [[nodiscard]] float spacing() const { return spacing_; }
    void setSpacing(float value);
    [[nodiscard]] bool childControlWidth() const { return controlWidth_; }
    [[nodiscard]] bool childControlHeight() const { return controlHeight_; }
    [[nodiscard]] bool childForceExpandWidth() const { return forceExpandWidth_; }
    [[nodiscard]] bool childForceExpandHeight() const { return forceExpandHeight_; }
    void setChildControlSize(bool width, bool height);
    void setChildForceExpand(bool width, bool height);

    [[nodiscard]] bool childControlSize(int axis) const {
        return axis == 0 ? controlWidth_ : controlHeight_;
    }
    [[nodiscard]] bool childForceExpand(int axis) const {
        return axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(Kind kind) : LayoutGroup(kind) {}

private:
    float spacing_ = 0.0F;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
};

}  // namespace inkvale
