#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// On the award popup: when it appears, the award sound plays on a voice of its own at the
// effects volume, so a click still sounding is not cut off. Silent while the music
// controller has not started or the effects volume is 0. A failure logs the error "Award
// sound play error. ".
class AwardSoundPlayOnAppear final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
