#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// On a button of the layouts: its clicks play the strong click on the effects channel. A
// button missing from the element writes "Failed attach HARD click sound to object " + the
// element's name + "\nBecause of error: " + the message to the engine's log.
class HardClickSoundButtonAttacher final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
