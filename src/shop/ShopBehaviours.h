#pragma once

namespace inkvale {

class BehaviourRegistry;

// Registers what the shop scene attaches: "ShopControl", "PageControl" (settings adPage,
// inkPage, moneyPage) and the purchase adapter "EMPurchaser". app/ and the tests call it
// once, before the shop first opens. GameError when a name is taken already.
void registerShopBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
