#pragma once

#include <cstddef>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;

// The main screen's particle effects (the gold counters' sparks), stopped while a scene or
// the picker covers the screen and started again when it is back. As a behaviour (layout
// type "ParticleControl", on an effect's root) it lists the effect's particle systems when
// it starts. The list is the process's; systems freed meanwhile are dropped from it.
class ParticleControl final : public Behaviour {
public:
    void start() override;

    // Lists every particle system of the element and its descendants (hidden ones too),
    // each once; null adds nothing.
    static void addParticlesToControl(Element* element);
    // Stops every listed system and clears its particles.
    static void stopEmitting();
    static void startEmitting();
    // Systems listed and still there.
    [[nodiscard]] static std::size_t particlesCount();
};

}  // namespace inkvale
