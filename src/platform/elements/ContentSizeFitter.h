#pragma once

#include "platform/elements/Component.h"

namespace inkvale {

// Makes its element as large as its content asks (the element's min or preferred size,
// as its layout group and layout element give them), per axis. Scroll contents use it to
// grow with their rows; the element's pivot decides which way it grows.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    [[nodiscard]] bool affectsLayout() const override { return true; }

    [[nodiscard]] FitMode horizontalFit() const { return horizontal_; }
    [[nodiscard]] FitMode verticalFit() const { return vertical_; }
    [[nodiscard]] FitMode fit(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
    void setHorizontalFit(FitMode value) {
        horizontal_ = value;
        markLayoutDirty();
    }
    void setVerticalFit(FitMode value) {
        vertical_ = value;
        markLayoutDirty();
    }

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace inkvale
