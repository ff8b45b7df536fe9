/*
 * Registers the sheet under the same constants that StoreConfirmSheet::show() uses to look up its
 * parts, so the two cannot drift apart; a new part that show() requires belongs in this list as
 * well.
 */
#include "platform/purchases/StoreBehaviours.h"

#include <string>

#include "platform/purchases/StoreConfirmSheet.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerStoreBehaviours(BehaviourRegistry& registry) {
    registry.add<StoreConfirmSheet>(std::string(StoreConfirmSheet::TYPE))
        .needs(std::string(StoreConfirmSheet::PRODUCT_TITLE), SettingKind::Element)
        .needs(std::string(StoreConfirmSheet::DESCRIPTION), SettingKind::Element)
        .needs(std::string(StoreConfirmSheet::PRICE), SettingKind::Element)
        .needs(std::string(StoreConfirmSheet::CONFIRM), SettingKind::Element)
        .needs(std::string(StoreConfirmSheet::CANCEL), SettingKind::Element);
}

}  // namespace inkvale
