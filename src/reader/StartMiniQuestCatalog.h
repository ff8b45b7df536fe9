#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quest_engine/Answer.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/MiniStep.h"

namespace inkvale {

struct QuestObj;

// The start quest's own catalogue: the prequel's file read once per process into runnable
// quests, whose answers talk to the start reader (StartQuestMQR) instead of the quest
// reader. Differences from the stories' catalogue: an end step's single answer is
// "Начать свою историю!" and finishes the prequel, a work-in-progress answer leads to a step
// whose "Закончить квест" leaves it, item descriptions match by exact name and hidden items
// are announced too; no successful endings are listed and no score is read.
class StartMiniQuestCatalog {
public:
    static constexpr std::string_view RESOURCE = "Quests/StartQuest";

    // Builds the quests of a quest file's text. Fails with a QuestFileError (malformed file,
    // a missing goto target "Trying to find <goto> elem", a repeated step id) or a GameError
    // (a repeated quest name).
    explicit StartMiniQuestCatalog(std::string_view fileText);

    // The catalogue of the process, built from the text resource "Quests/StartQuest" on
    // first use. A failure propagates and nothing is kept, so the next call tries again.
    static StartMiniQuestCatalog& instance();

    // The quest of that name. GameError "Not found quest with nameme <name> in the list of
    // quests." when the file has none.
    [[nodiscard]] const IMiniQuest& getQuest(std::string_view name) const;

    [[nodiscard]] const std::map<std::string, std::unique_ptr<IMiniQuest>, std::less<>>& questsMap()
        const {
        return questsMap_;
    }

    // What an answer does: applies its item changes to the held items (announced in a
    // toast, hidden ones too), then shows the target on the start reader.
    static AnswerAction actionOnClick(
        std::optional<std::vector<ChangedItemObj>> changedItems, const MiniStep& nextGameStep,
        std::shared_ptr<const std::vector<ItemObj>> itemsDescriptions);

private:
    static std::unique_ptr<IMiniQuest> processQuestObj(const QuestObj& quest);

    std::map<std::string, std::unique_ptr<IMiniQuest>, std::less<>> questsMap_;
};

}  // namespace inkvale
