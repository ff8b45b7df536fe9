#include "ReaderSettingsBehaviours.h"

#include "BackButtonClickedInQuestAttacher.h"
#include "QuestItemControl.h"
#include "QuestStyleSetting.h"
#include "QuestTextSizeSetting.h"
#include "platform/scenes/BehaviourRegistry.h"

namespace inkvale {

void registerReaderSettingsBehaviours(BehaviourRegistry& registry) {
    registry.add<QuestItemControl>("QuestItemControl");
    registry.add<QuestStyleSetting>("QuestStyleSetting");
    registry.add<QuestTextSizeSetting>("QuestTextSizeSetting");
    registry.add<BackButtonClickedInQuestAttacher>("BackButtonClickedInQuestAttacher");
}

}  // namespace inkvale
