#pragma once

namespace inkvale {

class BehaviourRegistry;

// The behaviours the main scene and the shop's templates attach: "Timer" (the ink refill
// countdown, on the main scene) and "TimerCounter" (a countdown label). Every run and every
// test that loads the shipped main scene registers them. GameError when a name is taken
// already.
void registerCatalogueBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
