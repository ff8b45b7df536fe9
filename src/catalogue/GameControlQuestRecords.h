#pragma once

#include "quest_handover/QuestProgressRecords.h"

namespace inkvale {

// The hand-over's view of GameControl's live quests: app/ binds one to QuestDataControl so
// that a save during a run reaches the running quest's record.
class GameControlQuestRecords final : public QuestProgressRecords {
public:
    // The first quest of that name in the scenario list (GameControl::getQuestByName)
    // rebuilds its progress and takes the bookmark. Fails with "Not found quest " + name +
    // " to save its progress" when there is none.
    void storeRunningProgress(std::string_view questName,
                              const std::optional<QuestForkPoint>& bookmark) override;
};

}  // namespace inkvale
