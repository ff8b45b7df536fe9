#pragma once

namespace inkvale {

class BehaviourRegistry;

// Registers the house ads' behaviours (AdOverlayControl, OfferCardControl) that their
// templates under "Prefabs/Ads/" attach.
void registerAdsBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
