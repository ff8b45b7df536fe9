/*
 * Ties the sign-in sheet's type name to its class and declares its three parts under the same
 * constants the sheet later looks them up by.
 */
#include "platform/cloud/CloudBehaviours.h"

#include <string>

#include "platform/cloud/CloudSignInSheet.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerCloudBehaviours(BehaviourRegistry& registry) {
    registry.add<CloudSignInSheet>(std::string(CloudSignInSheet::TYPE))
        .needs(std::string(CloudSignInSheet::NAME_FIELD), SettingKind::Element)
        .needs(std::string(CloudSignInSheet::SIGN_IN), SettingKind::Element)
        .needs(std::string(CloudSignInSheet::CANCEL), SettingKind::Element);
}

}  // namespace inkvale
