#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HookBinding.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/QuestForkPoint.h"
#include "quest_handover/QuestDataControl.h"

namespace inkvale {

class Element;
class Scenario;

// The live form of one chapter in a scenario's quest list: the player's progress in it
// (attempts, passed, the items held at the end of the last passed run, a run left before
// its end, the bookmark, the successful endings found) beside what the catalogue says of
// it. Owned by its Scenario; rebuilt at every load of the save.
//
// Besides the record it is the quest's row in the open scenario's list (QuestRow.cpp: the
// row, its colour, the stats panel and the two toasts), the tap on that row with its start
// offers and the hand-over of the run to the reader (QuestStart.cpp), and the processing
// of the run's result when the reader returns: scores, awards, the rating request and the
// sequel offer (QuestEnd.cpp).
class Quest {
public:
    // --- Row template and its children ------------------------------------------------
    static constexpr std::string_view QUEST_PREFAB = "Prefabs/Quest";
    static constexpr std::string_view QUEST_STAT_ITEM_PREFAB = "Prefabs/QuestStatItem";
    static constexpr std::string_view MAIN_PART = "MainPart";
    static constexpr std::string_view TEXT_NAME = "MainPart/TextName";
    static constexpr std::string_view TEXT_SCORE = "MainPart/TextScore";
    static constexpr std::string_view SHOW_ITEMS = "MainPart/ShowItems";
    static constexpr std::string_view PAYMENT_LOCK_PANEL = "MainPart/PaymentLockPanel";
    static constexpr std::string_view IMAGE_BOOKMARK = "MainPart/ImageBookmark";
    static constexpr std::string_view LOCK_IMAGE = "MainPart/LockImage";
    static constexpr std::string_view SHOW_STATS_BUTTON = "MainPart/ShowStatsButton";
    static constexpr std::string_view INFO_PART = "InfoPart";
    static constexpr std::string_view STAT_NAME_TEXT = "StatNameText";
    static constexpr std::string_view STAT_VALUE_TEXT = "StatValueText";
    static constexpr std::string_view ITEMS_IMAGE_PATH = "Images/Interface/MainScreen/Quest/";
    // Row tints (hexadecimal RGB).
    static constexpr std::string_view QUEST_NOT_BOUGHT_COLOR = "0B2A45";
    static constexpr std::string_view QUEST_LOCKED_COLOR = "721E00";
    // Where the rate prompts open.
    static constexpr std::string_view CANVAS_MAIN = "CanvasMain";

    // Told when a run of any quest ended and its result was processed (after the save): the
    // author's door of app/ prints the run from it. Bound with a RunEndedBinding.
    struct RunEnded {
        std::function<void(const Quest& quest, const QuestDataControl::Parameters& parameters,
                           const std::vector<ChangedItemObj>& items,
                           const std::vector<std::int32_t>& passedSteps)>
            ended;
    };
    using RunEndedBinding = HookBinding<RunEnded>;

    // Difficulty, description, price and item sharing come from the catalogue by the
    // quest's name (a GameError when the catalogue has no such quest). A given progress
    // loses its text history; absent endings are none. The quest starts locked.
    Quest(std::int32_t id, std::string name, std::int32_t attempts, bool isPassed, Scenario* parent,
          std::vector<ChangedItemObj> items, std::string itemsText,
          std::optional<QuestForkPoint> progress, std::optional<QuestForkPoint> bookmark,
          const std::optional<std::vector<std::int32_t>>& foundSuccessfulEnds);
    // A row still on screen goes with the quest (its handlers point at it).
    ~Quest();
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
    // Appends one ending id (the migrations of old saves).
    void addFirstSuccessfulEndDuringMigration(std::int32_t id);

    // Free (price 0) or in the player's bought quests.
    [[nodiscard]] bool isFreeOrBought() const;

    // The run on the reader becomes the saved progress: the hand-over's passed steps and
    // answers in list form and a copy of its items, without text history.
    void updateQuestProgress();

    // --- Scores ---------------------------------------------------------------------------
    // The pass score of the attempts and difficulty when passed, else 0.
    [[nodiscard]] std::int32_t getPassScore() const;
    // 25 per distinct successful ending found.
    [[nodiscard]] std::int32_t getFoundEndsScore() const;
    // Pass score plus endings: the quest's share of its scenario's and the total score.
    [[nodiscard]] std::int32_t getQuestScore() const;

    // --- The row ------------------------------------------------------------------------
    // Builds the row from "Prefabs/Quest" under `parent` (the quest list container) with
    // "MainPart" at least `height` tall; prevPassed unlocks it when it is not passed itself.
    void load(Element& parent, float height, bool prevPassed);
    // Destroys the row; the quest keeps its record.
    void dispose();
    // The row, or null while none is built.
    [[nodiscard]] Element* getInstance() const { return instance_; }
    void setScore(std::int32_t score);
    // Unlocks, destroys the lock picture and recolours; a missing picture is harmless.
    void unlock();
    // Not bought: "0B2A45"; locked: "721E00"; otherwise no tint.
    void updateQuestColor();
    // The saved-progress marker shows exactly while there is progress.
    void updateExistingSaveImageState();
    // Free or bought: the price badge goes; otherwise it shows the price. Then recolours.
    void setPaymentLockPanel();
    // Rebuilds the five stat rows of the panel, each at least `height` tall.
    void updateQuestStats(float height);
    // Opens or closes the stats panel, turning its button.
    void toggleStats();
    [[nodiscard]] bool isStatsOpen() const;
    void showScoreInfo() const;
    void showItems() const;

    // --- Starting a run -------------------------------------------------------------------
    // The tap on the row: buy, the locked toast, the stats panel first, then the offers.
    void verifyMessage();
    void showStartQuestMessageByInk();
    void showNormalQuestStartOffer();
    void showStartPassedQuestOffer();
    // A fresh run: ink and attempts when not passed, the skippable ad, quest_started, the
    // hand-over. A failure gives the ink back and tells the player.
    void startQuest();
    // Resumes the saved progress, or the bookmark when fromBookmark; takes one ink when
    // useInkForStart. blockAd is kept for the callers' shape (all pass false).
    void loadQuest(bool blockAd, bool fromBookmark, bool useInkForStart);
    // Opens the shop at the page; a shop that cannot open is logged and told in a toast.
    void openShop(std::int32_t page);
    // The rewarded video of the out-of-ink offer; watched: 10 essence after a message.
    void addInkShowAd();

    // --- The end of a run -------------------------------------------------------------------
    // The hand-over's completion callback: the result under "questResult" (PASSED, FAILED,
    // ERROR, PAUSED), the items held at the end, their descriptions and the passed steps.
    void questEndCallback(const QuestDataControl::Parameters& parameters,
                          const std::vector<ChangedItemObj>& resultItems,
                          const std::vector<ItemObj>& itemDescriptions,
                          const std::vector<std::int32_t>& passedSteps);
    // "Предметы, полученные в истории: " and one line per item held that is not hidden.
    void generateNewItemText(const std::vector<ItemObj>& itemDescriptions);

private:
    void buyQuest();
    void actionOnPastFirstTime(const std::vector<std::int32_t>& passedSteps);
    void tryToAddSuccessfulEnd(const std::vector<std::int32_t>& passedSteps);
    void actionOnErrorWhenNotPassed(const std::vector<std::int32_t>& passedSteps);
    void actionOnErrorWhenPassed(const std::vector<std::int32_t>& passedSteps);
    void actionOnCloseScoreMessage();
    void afterQuestBeenPassed(int rating);
    void sendRateEvent(int rating);
    void giveQuestPassAward();
    void showContinuationMessageIfExists();
    void bindStatsButton();

    // The row and the parts of it the quest keeps: observed, owned by the list container.
    Element* instance_ = nullptr;
    Element* image_ = nullptr;
    Element* statsParent_ = nullptr;
    Element* questStatsButton_ = nullptr;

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
