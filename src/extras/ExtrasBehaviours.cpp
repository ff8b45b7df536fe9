#include "extras/ExtrasBehaviours.h"

#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerExtrasBehaviours(BehaviourRegistry& registry) {
    // Each behaviour of this folder adds its line here as it lands.
    static_cast<void>(registry);
}

}  // namespace inkvale
