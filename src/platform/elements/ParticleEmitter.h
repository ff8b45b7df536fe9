#pragma once

#include "platform/elements/Component.h"

namespace inkvale {

// The state of a particle effect (the gold items' sparkle). play() starts it emitting;
// stopEmitting() lets the particles in flight finish, so it is still playing; stop() ends
// both at once. Drawing simulates the particles.
class ParticleEmitter final : public Component {
public:
    // Start playing when the element is created.
    bool playOnAwake = true;

    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return emitting_; }
    void play() {
        playing_ = true;
        emitting_ = true;
    }
    void stopEmitting() { emitting_ = false; }
    void stop() {
        playing_ = false;
        emitting_ = false;
    }

private:
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace inkvale
