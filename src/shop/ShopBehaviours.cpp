/*
 * Adds the shop's behaviours to the registry, purchase adapter included, so
 * registerPurchaserBehaviours must not be called separately on the same registry: the name
 * EMPurchaser would then be taken already.
 */
#include "shop/ShopBehaviours.h"

#include <string>

#include "platform/scenes/BehaviourRegistry.h"
#include "shop/PageControl.h"
#include "shop/PurchaserBehaviours.h"
#include "shop/ShopControl.h"

namespace inkvale {

void registerShopBehaviours(BehaviourRegistry& registry) {
    registerPurchaserBehaviours(registry);
    registry.add<ShopControl>(std::string(ShopControl::TYPE));
    registry.add<PageControl>(std::string(PageControl::TYPE))
        .needs("adPage", SettingKind::Element)
        .needs("inkPage", SettingKind::Element)
        .needs("moneyPage", SettingKind::Element);
}

}  // namespace inkvale
