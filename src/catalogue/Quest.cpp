/*
 * Joins what the save knows of a quest with its catalogue record, and keeps the items, endings and
 * progress that later runs change. The progress of a paused run is taken from the hand-over in
 * QuestDataControl.
 */
#include "Quest.h"

#include <utility>

#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "quest_handover/QuestDataControl.h"

namespace inkvale {

Quest::Quest(std::int32_t id, std::string name, std::int32_t attempts, bool isPassed,
             Scenario* parent, std::vector<ChangedItemObj> items, std::string itemsText,
             std::optional<QuestForkPoint> progress, std::optional<QuestForkPoint> bookmark,
             const std::optional<std::vector<std::int32_t>>& foundSuccessfulEnds)
    : parent_(parent),
      name_(std::move(name)),
      attempts_(attempts),
      id_(id),
      isPassed_(isPassed),
      items_(std::move(items)),
      progress_(std::move(progress)),
      bookmark_(std::move(bookmark)),
      itemsText_(std::move(itemsText)) {
    // Looked up by the member: the parameter `name` was already moved from above.
    const QuestData& data = GameStaticData::getQuest(name_);
    description_ = data.description;
    difficulty_ = data.difficulty;
    price_ = data.price;
    isSharing_ = GameStaticData::isQuestShareItems(name_);
    if (progress_) {
        // Only the progress loses its history here; the bookmark is kept as it was given.
        progress_->textHistory.reset();
    }
    setListOfSuccessfulEnds(foundSuccessfulEnds);
}

std::optional<std::vector<ChangedItemObj>> Quest::getItems() const {
    if (items_.empty()) {
        return std::nullopt;
    }
    return items_;
}

void Quest::setListOfSuccessfulEnds(const std::optional<std::vector<std::int32_t>>& ends) {
    // Replaces the whole list, so an absent value also clears endings held before.
    foundSuccessfulEnds_ = ends.value_or(std::vector<std::int32_t>{});
}

void Quest::addFirstSuccessfulEndDuringMigration(std::int32_t id) {
    // Appends without looking for a duplicate; the caller has to know that the id is new.
    foundSuccessfulEnds_.push_back(id);
}

bool Quest::isFreeOrBought() const {
    return price_ == 0 || GameControl::isQuestAlreadyBought(name_);
}

void Quest::updateQuestProgress() {
    // The hand-over must still hold the run at this moment.
    const auto steps = QuestDataControl::getPassedStepsCopy();
    const auto answers = QuestDataControl::getPassedAnswersCopy();
    const auto items = QuestDataControl::getItemListCopy();
    progress_ = QuestForkPoint::capture(steps, answers, items);
}

}  // namespace inkvale
