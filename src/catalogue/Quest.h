#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/QuestForkPoint.h"

namespace inkvale {

class Scenario;

// The live form of one chapter in a scenario's quest list: the player's progress in it
// (attempts, passed, the items held at the end of the last passed run, a run left before
// its end, the bookmark, the successful endings found) beside what the catalogue says of
// it. Owned by its Scenario; rebuilt at every load of the save.
//
// This holds the record and the operations the balances and the hand-over need; the
// quest row on screen, the start dialogs and the end-of-run processing come with the
// main screen.
class Quest {
public:
    // Difficulty, description, price and item sharing come from the catalogue by the
    // quest's name (a GameError when the catalogue has no such quest). A given progress
    // loses its text history; absent endings are none. The quest starts locked.
    Quest(std::int32_t id, std::string name, std::int32_t attempts, bool isPassed, Scenario* parent,
          std::vector<ChangedItemObj> items, std::string itemsText,
          std::optional<QuestForkPoint> progress, std::optional<QuestForkPoint> bookmark,
          const std::optional<std::vector<std::int32_t>>& foundSuccessfulEnds);
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    [[nodiscard]] std::int32_t getId() const { return id_; }
    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const std::string& getDescription() const { return description_; }
    [[nodiscard]] std::int32_t getDifficulty() const { return difficulty_; }
    [[nodiscard]] std::int32_t getPrice() const { return price_; }
    [[nodiscard]] bool getIsSharing() const { return isSharing_; }
    [[nodiscard]] Scenario* getParent() const { return parent_; }

    [[nodiscard]] bool getIsPassed() const { return isPassed_; }
    void setIsPassed(bool passed) { isPassed_ = passed; }
    [[nodiscard]] std::int32_t getAttempts() const { return attempts_; }
    void setAttempts(std::int32_t attempts) { attempts_ = attempts; }
    [[nodiscard]] bool getIsLocked() const { return isLocked_; }
    void unlock() { isLocked_ = false; }
    [[nodiscard]] const std::string& getItemsText() const { return itemsText_; }
    void setItemsText(std::string text) { itemsText_ = std::move(text); }
    // Absent when the quest holds no items.
    [[nodiscard]] std::optional<std::vector<ChangedItemObj>> getItems() const;
    void setItems(std::vector<ChangedItemObj> items) { items_ = std::move(items); }
    [[nodiscard]] const std::optional<QuestForkPoint>& getQuestProgress() const {
        return progress_;
    }
    void setQuestProgress(std::optional<QuestForkPoint> progress) {
        progress_ = std::move(progress);
    }
    [[nodiscard]] const std::optional<QuestForkPoint>& getBookmark() const { return bookmark_; }
    void setBookmark(std::optional<QuestForkPoint> bookmark) { bookmark_ = std::move(bookmark); }
    [[nodiscard]] std::vector<std::int32_t> getFoundSuccessfulEnds() const {
        return foundSuccessfulEnds_;
    }
    void setListOfSuccessfulEnds(const std::optional<std::vector<std::int32_t>>& ends);

    // Free (price 0) or in the player's bought quests.
    [[nodiscard]] bool isFreeOrBought() const;

    // The run on the reader becomes the saved progress: the hand-over's passed steps and
    // answers in list form and a copy of its items, without text history.
    void updateQuestProgress();

private:
    Scenario* parent_;
    std::string name_;
    std::string description_;
    std::int32_t attempts_;
    std::int32_t difficulty_ = 1;
    std::int32_t id_;
    std::int32_t price_ = 0;
    bool isPassed_;
    bool isSharing_ = true;
    bool isLocked_ = true;
    std::vector<ChangedItemObj> items_;
    std::optional<QuestForkPoint> progress_;
    std::optional<QuestForkPoint> bookmark_;
    std::string itemsText_;
    std::vector<std::int32_t> foundSuccessfulEnds_;
};

}  // namespace inkvale
