/*
 * Adds EMPurchaser to the registry under its own TYPE, the name layouts use for it.
 */
#include "shop/PurchaserBehaviours.h"

#include <string>

#include "platform/scenes/BehaviourRegistry.h"
#include "shop/EMPurchaser.h"

namespace inkvale {

void registerPurchaserBehaviours(BehaviourRegistry& registry) {
    registry.add<EMPurchaser>(std::string(EMPurchaser::TYPE));
}

}  // namespace inkvale
