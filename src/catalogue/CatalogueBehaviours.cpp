/*
 * Registers the five behaviours under the type names that layouts use, and states for two of them
 * which settings they need and of what kind.
 */
#include "CatalogueBehaviours.h"

#include "catalogue/AnimStarter.h"
#include "catalogue/HelpButton.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/Timer.h"
#include "catalogue/TimerCounter.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerCatalogueBehaviours(BehaviourRegistry& registry) {
    registry.add<InterfaceControl>("InterfaceControl");
    // These are the two settings AnimStarter::start() reads, spelled the same way.
    registry.add<AnimStarter>("AnimStarter")
        .needs("action", SettingKind::Text)
        .needs("animator", SettingKind::Element);
    registry.add<HelpButton>("HelpButton").needs("index", SettingKind::Integer);
    registry.add<Timer>("Timer");
    registry.add<TimerCounter>("TimerCounter");
}

}  // namespace inkvale
