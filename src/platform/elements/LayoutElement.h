#pragma once

#include <optional>

#include "platform/elements/Component.h"

namespace inkvale {

// Sizes an element asks of the layout group of its parent, in reference pixels (flexible
// sizes are shares of leftover room). A value left unset falls back to what the element's
// own layout group computes, else 0. With ignoreLayout the parent's group leaves the
// element alone.
class LayoutElement final : public Component {
public:
    [[nodiscard]] bool affectsLayout() const override { return true; }
    [[nodiscard]] std::optional<float> minWidth() const { return minWidth_; }
    [[nodiscard]] std::optional<float> minHeight() const { return minHeight_; }
    [[nodiscard]] std::optional<float> preferredWidth() const { return preferredWidth_; }
    [[nodiscard]] std::optional<float> preferredHeight() const { return preferredHeight_; }
    [[nodiscard]] std::optional<float> flexibleWidth() const { return flexibleWidth_; }
    [[nodiscard]] std::optional<float> flexibleHeight() const { return flexibleHeight_; }
    [[nodiscard]] bool ignoreLayout() const { return ignoreLayout_; }

    void setMinWidth(std::optional<float> value) { set(minWidth_, value); }
    void setMinHeight(std::optional<float> value) { set(minHeight_, value); }
    void setPreferredWidth(std::optional<float> value) { set(preferredWidth_, value); }
    void setPreferredHeight(std::optional<float> value) { set(preferredHeight_, value); }
    void setFlexibleWidth(std::optional<float> value) { set(flexibleWidth_, value); }
    void setFlexibleHeight(std::optional<float> value) { set(flexibleHeight_, value); }
    void setIgnoreLayout(bool value) {
        ignoreLayout_ = value;
        markLayoutDirty();
    }

    [[nodiscard]] std::optional<float> min(int axis) const {
        return axis == 0 ? minWidth_ : minHeight_;
    }
    [[nodiscard]] std::optional<float> preferred(int axis) const {
        return axis == 0 ? preferredWidth_ : preferredHeight_;
    }
    [[nodiscard]] std::optional<float> flexible(int axis) const {
        return axis == 0 ? flexibleWidth_ : flexibleHeight_;
    }

private:
    void set(std::optional<float>& field, std::optional<float> value) {
        field = value;
        markLayoutDirty();
    }

    std::optional<float> minWidth_;
    std::optional<float> minHeight_;
    std::optional<float> preferredWidth_;
    std::optional<float> preferredHeight_;
    std::optional<float> flexibleWidth_;
    std::optional<float> flexibleHeight_;
    bool ignoreLayout_ = false;
};

}  // namespace inkvale
