#pragma once

namespace inkvale {

class BehaviourRegistry;

// The behaviours the main scene and the shop's templates attach: "InterfaceControl" (the
// main screen's controller), "AnimStarter" (a panel's open/close button), "HelpButton" (a
// help or offer button), "Timer" (the ink refill countdown, on the main scene) and
// "TimerCounter" (a countdown label). Every run and every test that loads the shipped main
// scene registers them. GameError when a name is taken already.
void registerCatalogueBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
