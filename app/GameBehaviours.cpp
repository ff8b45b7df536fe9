/*
 * Fills one registry by passing it to each module's own register function in turn. A module with
 * new behaviours needs its call in this list before a layout can attach them by name.
 */
#include "GameBehaviours.h"

#include "catalogue/CatalogueBehaviours.h"
#include "extras/ExtrasBehaviours.h"
#include "platform/ads/AdsBehaviours.h"
#include "platform/cloud/CloudBehaviours.h"
#include "platform/purchases/StoreBehaviours.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "rating/RatingBehaviours.h"
#include "reader/ReaderBehaviours.h"
#include "reader/ReaderSettingsBehaviours.h"
#include "shop/ShopBehaviours.h"
#include "showcase/ShowcaseBehaviours.h"
#include "ui/UiBehaviours.h"

namespace inkvale {

void registerGameBehaviours(BehaviourRegistry& registry) {
    // A name taken already throws out of the call that meets it, which leaves the modules after it
    // unregistered.
    registerUiBehaviours(registry);
    registerAdsBehaviours(registry);
    registerStoreBehaviours(registry);
    registerCloudBehaviours(registry);
    registerCatalogueBehaviours(registry);
    registerReaderBehaviours(registry);
    registerReaderSettingsBehaviours(registry);
    registerRatingBehaviours(registry);
    registerShopBehaviours(registry);
    registerExtrasBehaviours(registry);
    ShowcaseBehaviours::registerAll(registry);
}

}  // namespace inkvale
