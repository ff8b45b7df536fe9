/*
 * Adds the behaviours for the reader's items, style, text size, back button and scroll handle to
 * the given registry.
 */
#include "ReaderSettingsBehaviours.h"

#include <string>

#include "BackButtonClickedInQuestAttacher.h"
#include "QuestItemControl.h"
#include "QuestStyleSetting.h"
#include "QuestTextSizeSetting.h"
#include "ScrollHandle.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/BehaviourSettings.h"

namespace inkvale {

void registerReaderSettingsBehaviours(BehaviourRegistry& registry) {
    registry.add<QuestItemControl>("QuestItemControl");
    registry.add<QuestStyleSetting>("QuestStyleSetting");
    registry.add<QuestTextSizeSetting>("QuestTextSizeSetting");
    registry.add<BackButtonClickedInQuestAttacher>("BackButtonClickedInQuestAttacher");
    // The two element settings take their names from ScrollHandle's own constants, so the
    // registration and the class cannot drift apart.
    registry.add<ScrollHandle>("ScrollHandle")
        .needs(std::string(ScrollHandle::SCROLL), SettingKind::Element)
        .needs(std::string(ScrollHandle::HANDLE), SettingKind::Element);
}

}  // namespace inkvale
