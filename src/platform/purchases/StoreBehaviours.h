#pragma once

namespace inkvale {

class BehaviourRegistry;

// Registers the sandbox store's behaviour that its templates attach: "StoreConfirmSheet"
// (the purchase sheet, with its five parts as element settings). app/ calls it once at
// start, before the first scene loads. GameError when the name is taken already.
void registerStoreBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
