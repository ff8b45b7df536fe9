#include "extras/ExtrasBehaviours.h"

#include "extras/PlayerNickSaver.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerExtrasBehaviours(BehaviourRegistry& registry) {
    // Each behaviour of this folder adds its line here as it lands.
    registry.add<PlayerNickSaver>("PlayerNickSaver");
}

}  // namespace inkvale
