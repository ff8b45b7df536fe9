#pragma once

namespace inkvale {

class BehaviourRegistry;

// The behaviours the rate prompts' templates attach: "StarHighlighter" on the star row.
// GameError when a name is taken already.
void registerRatingBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
