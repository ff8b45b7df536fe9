#include "CatalogueBehaviours.h"

#include "catalogue/Timer.h"
#include "catalogue/TimerCounter.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerCatalogueBehaviours(BehaviourRegistry& registry) {
    registry.add<Timer>("Timer");
    registry.add<TimerCounter>("TimerCounter");
}

}  // namespace inkvale
