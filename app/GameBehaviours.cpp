#include "GameBehaviours.h"

#include "showcase/ShowcaseBehaviours.h"
#include "ui/UiBehaviours.h"

namespace inkvale {

void registerGameBehaviours(BehaviourRegistry& registry) {
    registerUiBehaviours(registry);
    ShowcaseBehaviours::registerAll(registry);
}

}  // namespace inkvale
