/*
 * Holds one story series in memory: the constructor fills in catalogue details, addQuest appends
 * quests, and updateQuestData overwrites the state of a quest already there. Lookup by name
 * reports a miss as null, which updateQuestData turns into a log entry, while lookup by id throws.
 * getQuestStartItems builds on the id lookup, so it passes that exception on to its caller.
 */
#include "Scenario.h"

#include <exception>
#include <utility>

#include "catalogue/GameStaticData.h"
#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

Scenario::Scenario(std::string name, std::int32_t score) : name_(std::move(name)), score_(score) {
    // Reads the member because the name parameter has already been moved from.
    const ScenarioData& data = GameStaticData::getScenario(name_);
    imageName_ = data.image;
    author_ = data.author;
}

Quest& Scenario::addQuest(std::int32_t id, std::string name, std::int32_t attempts, bool isPassed,
                          std::vector<ChangedItemObj> items, std::string itemText,
                          std::optional<QuestForkPoint> progress,
                          std::optional<QuestForkPoint> bookmark,
                          const std::optional<std::vector<std::int32_t>>& foundSuccessfulEnds) {
    // Each quest has its own heap allocation, so the returned reference and other pointers to it
    // stay valid when the vector grows. The quest receives this scenario's address as its parent.
    quests_.push_back(std::make_unique<Quest>(
        id, std::move(name), attempts, isPassed, this, std::move(items), std::move(itemText),
        std::move(progress), std::move(bookmark), foundSuccessfulEnds));
    return *quests_.back();
}

void Scenario::updateQuestData(
    std::string_view name, std::int32_t attempts, bool isPassed, std::vector<ChangedItemObj> items,
    std::string itemText, std::optional<QuestForkPoint> progress,
    std::optional<QuestForkPoint> bookmark,
    const std::optional<std::vector<std::int32_t>>& foundSuccessfulEnds) {
    Quest* quest = getQuest(name);
    if (quest == nullptr) {
        SimpleLogger::Error("Attempt to update quest not existing in scenario object, quest: " +
                            std::string(name));
        return;
    }
    quest->setAttempts(attempts);
    quest->setBookmark(std::move(bookmark));
    quest->setItemsText(std::move(itemText));
    quest->setIsPassed(isPassed);
    quest->setItems(std::move(items));
    quest->setQuestProgress(std::move(progress));
    quest->setListOfSuccessfulEnds(foundSuccessfulEnds);
}

Quest* Scenario::getQuest(std::string_view name) const {
    for (const auto& quest : quests_) {
        if (quest->getName() == name) {
            return quest.get();
        }
    }
    return nullptr;
}

Quest& Scenario::getQuest(std::int32_t id) const {
    for (const auto& quest : quests_) {
        if (quest->getId() == id) {
            return *quest;
        }
    }
    throw GameError("Now found quest with id " + std::to_string(id) + ", something went wrong");
}

std::int32_t Scenario::getQuestsNum() const {
    return static_cast<std::int32_t>(quests_.size());
}

std::optional<std::vector<ChangedItemObj>> Scenario::getQuestStartItems(std::int32_t id) const {
    if (id <= 1) {
        return std::nullopt;
    }
    // Relies on consecutive ids: with 4 quests, id 3 reads quest 2, id 5 still reads quest 4, and
    // id 6 throws.
    return getQuest(id - 1).getItems();
}

bool Scenario::isAccessFree() const {
    try {
        // A zero cost returns before the preference is read, so a free scenario needs no stored
        // flag.
        if (GameStaticData::getCostOfScenario(name_) == 0) {
            return true;
        }
        return PrefsControl::getPlayerPrefBool(name_);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during checking access to scenario " + name_, failure);
        return false;
    }
}

}  // namespace inkvale
