#include "extras/ExtrasBehaviours.h"

#include "extras/AwardSoundPlayOnAppear.h"
#include "extras/HardClickSoundButtonAttacher.h"
#include "extras/MightClickSoundButtonAttacher.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerExtrasBehaviours(BehaviourRegistry& registry) {
    // Each behaviour of this folder adds its line here as it lands.
    registry.add<HardClickSoundButtonAttacher>("HardClickSoundButtonAttacher");
    registry.add<MightClickSoundButtonAttacher>("MightClickSoundButtonAttacher");
    registry.add<AwardSoundPlayOnAppear>("AwardSoundPlayOnAppear");
}

}  // namespace inkvale
