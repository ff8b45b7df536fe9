#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Starts the platform's services with the first scene (layout type
// "PlatformServicesInitializer"): the store is connected unless it is already, once per
// run; the ads, the sign-in and the notifications start with the screens that use them. A
// store that cannot connect is logged and the game goes on without it.
class PlatformServicesInitializer final : public Behaviour {
public:
    void start() override;

    // Whether this run's services were started.
    [[nodiscard]] static bool isInitialized();
};

}  // namespace inkvale
