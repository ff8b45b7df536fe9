#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Parks its element just beyond the right border of where its anchors put it (layout type
// "AllighObjectToAnchors", setting "rightOutOfBorder", false unless set): when it starts
// with the flag on, both offsets become (the element's width, 0), one width to the right,
// where a panel waits to slide in.
class AllighObjectToAnchors final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
