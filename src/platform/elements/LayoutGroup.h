#pragma once

#include "platform/elements/Alignment.h"
#include "platform/elements/Component.h"
#include "platform/elements/Padding.h"

namespace inkvale {

// What every layout group shares: the inner padding and where the children sit when they
// leave room. A group positions (and, as its flags say, sizes) its active children; it
// overrides their anchors and offsets, as engines' groups drive their children. An element
// has at most one group.
class LayoutGroup : public Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };

    [[nodiscard]] Kind kind() const { return kind_; }

    [[nodiscard]] bool affectsLayout() const override { return true; }
    [[nodiscard]] const Padding& padding() const { return padding_; }
    void setPadding(Padding value);
    [[nodiscard]] Alignment childAlignment() const { return childAlignment_; }
    void setChildAlignment(Alignment value);

protected:
    explicit LayoutGroup(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
};

}  // namespace inkvale
