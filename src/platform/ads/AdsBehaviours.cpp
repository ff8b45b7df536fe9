/*
 * Registers each control under its own TYPE_NAME, so changing that constant changes the name the
 * registry knows it by.
 */
#include "platform/ads/AdsBehaviours.h"

#include <string>

#include "platform/ads/AdOverlayControl.h"
#include "platform/ads/OfferCardControl.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerAdsBehaviours(BehaviourRegistry& registry) {
    registry.add<AdOverlayControl>(std::string(AdOverlayControl::TYPE_NAME));
    registry.add<OfferCardControl>(std::string(OfferCardControl::TYPE_NAME));
}

}  // namespace inkvale
