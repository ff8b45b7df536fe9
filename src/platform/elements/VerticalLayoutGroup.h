#pragma once

#include "platform/elements/HorizontalOrVerticalLayoutGroup.h"

namespace inkvale {

// Children stacked from the top down.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Kind::Vertical) {}
};

}  // namespace inkvale
