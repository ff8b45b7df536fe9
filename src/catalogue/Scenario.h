#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Quest.h"
#include "platform/HookBinding.h"

namespace inkvale {

class Element;

// The live form of one story series: its catalogue identity, the accumulated score and its
// quests in order (the quest with id N is the N-th, from 1). Built by the save loader, one
// per catalogue scenario, and kept in GameControl's scenario list until the next load.
//
// On the main screen (ScenarioScreen.cpp) it shows itself on the choose panel, opens its
// quest list (after the age warning where the catalogue asks for one), adds the
// to-be-continued row, and keeps the scenario score as quests are passed and endings found.
class Scenario {
public:
    // Tint of the picture of a scenario that is not released yet.
    static constexpr float COOMING_SOON_COLOR[4] = {0.882F, 0.6745F, 0.6745F, 1.0F};
    static constexpr float QUEST_SIZE = 0.1486F;
    static constexpr std::string_view TO_BE_CONTINUED_PREFAB = "Prefabs/ToBeContinuedPanel";
    static constexpr std::string_view TO_BE_CONTINUED_TOAST =
        "Эта история еще выходит. Ждите новые квесты уже в ближайших обновлениях!\n";
    // The elements of the main screen it writes; each is skipped where it does not exist.
    static constexpr std::string_view BACKGROUND_IMAGE = "BackgroundImage";
    static constexpr std::string_view SCENARIO_NAME = "ScenarioName";
    static constexpr std::string_view AUTOR_NAME = "AutorName";
    static constexpr std::string_view SCENARIO_SCORE = "ScenarioScore";
    static constexpr std::string_view TEXT_COMING_SOON = "TextComingSoon";
    static constexpr std::string_view BUTTON_INFO = "ButtonInfo";
    static constexpr std::string_view SCENARIO_LOCK_PANEL = "ScenarioLockPanel";
    static constexpr std::string_view SCROLL_QUEST = "ScrollQuest";
    static constexpr std::string_view PANEL_QUEST = "PanelQuest";

    // The scenario's own music, started when a released scenario is shown. The music
    // controller sits above this folder and binds this hook; with none bound the scenario
    // shows in silence.
    struct Music {
        std::function<void(std::string_view musicName)> playMusic;
    };
    using MusicBinding = HookBinding<Music>;

    // Takes the picture and the author from the catalogue; a name the catalogue does not
    // know fails as GameStaticData::getScenario does.
    Scenario(std::string name, std::int32_t score);
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Appends a new quest with this scenario as its parent.
    Quest& addQuest(std::int32_t id, std::string name, std::int32_t attempts, bool isPassed,
                    std::vector<ChangedItemObj> items, std::string itemText,
                    std::optional<QuestForkPoint> progress, std::optional<QuestForkPoint> bookmark,
                    const std::optional<std::vector<std::int32_t>>& foundSuccessfulEnds);

    // Overwrites the saved state of the quest of that name. None: logs the error "Attempt to
    // update quest not existing in scenario object, quest: " + name and changes nothing.
    void updateQuestData(std::string_view name, std::int32_t attempts, bool isPassed,
                         std::vector<ChangedItemObj> items, std::string itemText,
                         std::optional<QuestForkPoint> progress,
                         std::optional<QuestForkPoint> bookmark,
                         const std::optional<std::vector<std::int32_t>>& foundSuccessfulEnds);

    // The first quest of that name, or null.
    [[nodiscard]] Quest* getQuest(std::string_view name) const;
    // The quest with that id; fails with "Now found quest with id " + id + ", something went
    // wrong" for an id outside 1..count.
    [[nodiscard]] Quest& getQuest(std::int32_t id) const;
    [[nodiscard]] std::int32_t getQuestsNum() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Quest>>& getQuests() const { return quests_; }

    // What a quest starts with: none for quest 1; for a later one the items the quest
    // before it holds, or none.
    [[nodiscard]] std::optional<std::vector<ChangedItemObj>> getQuestStartItems(
        std::int32_t id) const;

    // Free when the catalogue cost is 0, otherwise the player's pass flag stored under the
    // scenario's name. Any failure while deciding is logged and counts as not free.
    [[nodiscard]] bool isAccessFree() const;

    // Score = the sum of the quests' scores, then shown.
    void recalcScenarioScore();
    // +25 to the scenario and the total score, shown.
    void newSuccessfulEndFound();
    // Adds the score to the total and the scenario; unlocks the next quest and considers a
    // purchase promotion (QuestPassedAndNextPaid before a paid quest, else QuestPassed).
    void questPassed(std::int32_t id, std::int32_t score);
    // Whether the player may open the scenario's quests: the catalogue releases it (its
    // `available` flag) and its quest file is shipped. A story the catalogue releases
    // before its file is written is shown as coming soon, so no tap reaches the quest
    // file's load error. A failure while asking (no quest files bound, a bundle that cannot
    // be listed) is logged and counts as not released.
    [[nodiscard]] bool isReleased() const;
    // Free: the lock badge hides; otherwise it shows the catalogue cost.
    void updateLockPanel();

    // Puts the scenario on the choose panel: a scenario not released (isReleased) has the
    // coming-soon look, its picture and information button take no taps.
    void show();
    // Opens the quest list, after the "ВНИМАНИЕ" dialog for an age-restricted scenario.
    void tryToLoad();
    // Builds the quest list under "ScrollQuest".
    void load();
    // The to-be-continued row after the quests; a tap tells that more chapters are coming.
    void addToBeContinuedButton(Element& parent, float questHeight);
    // Removes every quest row.
    void dispose();
    // dialog_result with "action" = "violence_aware", the name and "True"/"False".
    void sendViolenceAwareEvent(bool isAccepted) const;

    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const std::string& getImageName() const { return imageName_; }
    [[nodiscard]] const std::string& getAuthor() const { return author_; }
    [[nodiscard]] std::int32_t getScore() const { return score_; }

private:
    std::string name_;
    std::string imageName_;
    std::string author_;
    std::int32_t score_;
    std::vector<std::unique_ptr<Quest>> quests_;
    // The to-be-continued row while the list is built; observed, owned by the container.
    Element* toBeContinued_ = nullptr;
};

// GameControl's scenario list: the scenarios own their quests, and quests point at their
// scenario, so each scenario stays where it was built.
using LiveScenarios = std::vector<std::unique_ptr<Scenario>>;

}  // namespace inkvale
