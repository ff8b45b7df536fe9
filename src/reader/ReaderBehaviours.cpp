/*
 * Ties the names used in scene layouts to the classes behind the reader screen and the start
 * quest's opening, by adding them to the given registry.
 */
#include "ReaderBehaviours.h"

#include "MQR.h"
#include "PanelShowingGate.h"
#include "StartQuestMQR.h"
#include "TextAnimationControl.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/BehaviourSettings.h"

namespace inkvale {

void registerReaderBehaviours(BehaviourRegistry& registry) {
    registry.add<MQR>("MQR");
    registry.add<PanelShowingGate>("PanelShowingGate").takes("flag", SettingKind::Text);
    registry.add<StartQuestMQR>("StartQuestMQR");
    registry.add<TextAnimationControl>("TextAnimationControl");
}

}  // namespace inkvale
