/*
 * Carries a save made during a run to the live quest, which is looked up by name; an unknown name
 * throws before any progress or bookmark is changed.
 */
#include "GameControlQuestRecords.h"

#include <string>

#include "catalogue/GameControl.h"
#include "platform/GameError.h"

namespace inkvale {

void GameControlQuestRecords::storeRunningProgress(std::string_view questName,
                                                   const std::optional<QuestForkPoint>& bookmark) {
    Quest* quest = GameControl::getQuestByName(questName);
    if (quest == nullptr) {
        throw GameError("Not found quest " + std::string(questName) + " to save its progress");
    }
    quest->updateQuestProgress();
    quest->setBookmark(bookmark);
}

}  // namespace inkvale
