#pragma once

namespace inkvale {

class BehaviourRegistry;

// Registers the reader's settings behaviours that the reader scene attaches:
// "QuestItemControl", "QuestStyleSetting", "QuestTextSizeSetting" and
// "BackButtonClickedInQuestAttacher". GameError when a name is taken already.
void registerReaderSettingsBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
