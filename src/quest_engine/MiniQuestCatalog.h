#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Answer.h"
#include "IMiniQuest.h"
#include "QuestCollection.h"

namespace inkvale {

// Loads each scenario's quest file once, builds its runnable quests and answers what the
// rest of the game asks about quests. One per Process; entries are added once and kept.
class MiniQuestCatalog {
public:
    using QuestList = std::vector<std::unique_ptr<IMiniQuest>>;

    static constexpr std::string_view LOAD_FAILED = "Ошибка загрузки квестов";
    static constexpr std::string_view END_TEXT = "[Закончить квест]";
    static constexpr std::string_view END_TEXT_AFTER_START_QUEST = "[Вернуться в башню]";
    static constexpr std::int32_t UNFINISHED_STEP_ID = -999;
    static constexpr std::string_view UNFINISHED_STEP_TEXT = " (WORK IN PROGRESS) ";
    // A step whose score is above this passes its quest even without the success flag.
    static constexpr std::int32_t PASSING_SCORE = 450;

    static MiniQuestCatalog& instance();

    // Loads and builds the scenario's file unless it is cached. A failure is a critical
    // error "Ошибка загрузки квестов"; it propagates and nothing is cached.
    void loadScenarioQuests(std::string_view scenarioName);
    const QuestList& getQuests(std::string_view scenarioName);
    // The quest of that name from the scenario the catalogue says owns it. Fails with a
    // GameError when no scenario owns it or its file lacks it.
    const IMiniQuest& getQuest(std::string_view questName);
    // The ids of the quest's steps marked "success", in file order; absent (with a QUESTS
    // log line) while no built file has a quest of that name.
    std::optional<std::vector<std::int32_t>> getSuccessfulEndsOfQuest(std::string_view questName);

    static std::string getEndStepText();
    // Applies one item change of an answer to the held items and returns its announcement
    // ("Вы получили ...", "Вы потеряли ..."), empty when nothing visible changed. The
    // prequel's catalogue applies its answers the same way.
    static std::string applyItemChange(const ChangedItemObj& change, const ItemObj& description,
                                       std::vector<ChangedItemObj>& held);
    static AnswerAction actionOnClick(
        std::optional<std::vector<ChangedItemObj>> changedItems, const MiniStep& nextGameStep,
        std::shared_ptr<const std::vector<ItemObj>> itemsDescriptions);

    // Reading and building, step by step, for the load above and for the authors' tools.
    QuestList loadMiniQuestsFromXml(std::string_view scenarioName);
    // The rvalue forms move the texts out of the file model instead of copying them.
    QuestList buildQuests(const QuestCollection& collection, std::string_view scenarioName);
    QuestList buildQuests(QuestCollection&& collection, std::string_view scenarioName);
    std::unique_ptr<IMiniQuest> processQuestObj(const QuestObj& quest,
                                                std::string_view scenarioName);
    std::unique_ptr<IMiniQuest> processQuestObj(QuestObj&& quest, std::string_view scenarioName);
    // The debug listing under QUESTS.
    static void print(const QuestCollection& collection);

    // Read-only views for tools and tests.
    [[nodiscard]] const std::map<std::string, QuestList, std::less<>>& storyMapCached() const {
        return storyMapCached_;
    }
    [[nodiscard]] const std::map<std::string, std::vector<std::int32_t>, std::less<>>&
    questToSuccessEndsMap() const {
        return questToSuccessEndsMap_;
    }

private:
    void recordSuccessfulEnds(const std::string& questName, std::string_view scenarioName,
                              std::vector<std::int32_t> ends);

    std::map<std::string, QuestList, std::less<>> storyMapCached_;
    std::map<std::string, std::vector<std::int32_t>, std::less<>> questToSuccessEndsMap_;
    // The scenario each entry of questToSuccessEndsMap_ came from.
    std::map<std::string, std::string, std::less<>> successEndsScenario_;
};

}  // namespace inkvale
