/*
 * Ties the type names that layout files use to behaviour classes; a changed string would no longer
 * match those layouts.
 */
#include "UiBehaviours.h"

#include "MessageControlHost.h"
#include "SafeAreaFitter.h"
#include "SceneMessages.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerUiBehaviours(BehaviourRegistry& registry) {
    registry.add<MessageControlHost>("MessageControl");
    registry.add<SceneMessages>("SceneMessages");
    registry.add<SafeAreaFitter>("SafeAreaFitter");
}

}  // namespace inkvale
