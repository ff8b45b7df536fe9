#pragma once

namespace inkvale {

class BehaviourRegistry;

// Registers the in-app purchase adapter that the shop's and the reader's layouts attach:
// "EMPurchaser". app/ calls it once at start, before the first scene loads. GameError when
// the name is taken already.
void registerPurchaserBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
