#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// On a button of the layouts: its clicks play the soft click on the effects channel. A
// button missing from the element logs the error "Failed attach MIGHT click sound to
// object " + the element's name.
class MightClickSoundButtonAttacher final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
