#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The showcase's controls: the volume slider writes its value into its label, the music
// toggle says whether it is on.
class ShowcaseControls final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
