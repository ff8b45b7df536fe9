#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Quest.h"

namespace inkvale {

// The live form of one story series: its catalogue identity, the accumulated score and its
// quests in order (the quest with id N is the N-th, from 1). Built by the save loader, one
// per catalogue scenario, and kept in GameControl's scenario list until the next load.
//
// This holds the record and the lookups the balances and the hand-over need; showing the
// scenario, its quest list and the scenario-level score bookkeeping come with the main
// screen.
class Scenario {
public:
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
};

// GameControl's scenario list: the scenarios own their quests, and quests point at their
// scenario, so each scenario stays where it was built.
using LiveScenarios = std::vector<std::unique_ptr<Scenario>>;

}  // namespace inkvale
