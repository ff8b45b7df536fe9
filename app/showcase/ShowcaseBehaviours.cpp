/*
 * Binds each showcase behaviour class to the name it is registered under; a further behaviour
 * needs its own line in registerAll().
 */
#include "ShowcaseBehaviours.h"

#include "ShowcaseActions.h"
#include "ShowcaseControls.h"
#include "ShowcasePages.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void ShowcaseBehaviours::registerAll(BehaviourRegistry& registry) {
    registry.add<ShowcasePages>("ShowcasePages");
    registry.add<ShowcaseControls>("ShowcaseControls");
    registry.add<ShowcaseActions>("ShowcaseActions");
}

}  // namespace inkvale
