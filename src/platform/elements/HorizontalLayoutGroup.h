#pragma once

#include "platform/elements/HorizontalOrVerticalLayoutGroup.h"

namespace inkvale {

// Children in a row from the left.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Kind::Horizontal) {}
};

}  // namespace inkvale
