/*
 * Builds and maintains the on-screen row of one quest: its click handlers, score, price badge,
 * saved-progress marker and collapsible stats panel. Loading creates the row from a prefab under a
 * list container and fills it; later updates work through borrowed pointers to its elements and
 * leave the screen alone once those are null. The pointers are cleared either when the quest
 * disposes of the row or by the link component when the container frees it first. A missing
 * required element raises GameError, which makes loading remove the row again, while the stats and
 * the stats button only log their failures.
 */
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quest.h"
#include "QuestRowLink.h"
#include "ScoreCalculator.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

constexpr std::string_view ITEMS_ABLE_IMAGE = "inventory_able";
constexpr std::string_view ITEMS_UNABLE_IMAGE = "inventory_unable";
constexpr std::string_view PRICE_TEXT = "Text";
// The stats button points right while the panel is closed and down while it is open.
constexpr float STATS_BUTTON_TURN = 90.0F;

constexpr std::string_view NOT_PASSED_SCORE_INFO = "Чтобы получить очки, нужно закончить историю.";
constexpr std::string_view ITEMS_NOT_SHARED = "Из этой истории предметы не возвращаются";
constexpr std::string_view ITEMS_NOT_PASSED = "Чтобы вернуть предметы из квеста - его нужно пройти";
constexpr std::string_view ITEMS_NONE_CARRIED = "Из этой истории перенесенных предметов не было";

constexpr std::string_view GENERAL_STAT_FAILED = "Error during adding general score stat";
constexpr std::string_view ENDS_STAT_FAILED = "Error during adding found ends stat";

// The part of the row at the path, or a failure that names the quest and the path.
Element& requirePart(const Element& row, std::string_view path, std::string_view questName) {
    Element* part = row.findPath(path);
    if (part == nullptr) {
        throw GameError("Row of quest '" + std::string(questName) + "' has no element '" +
                        std::string(path) + "'");
    }
    return *part;
}

// The lookup goes by T alone; `what` only words the error message.
template <class T>
T& requireComponent(const Element& element, std::string_view what, std::string_view questName) {
    T* component = element.get<T>();
    if (component == nullptr) {
        throw GameError("Row of quest '" + std::string(questName) + "': element '" +
                        element.name() + "' has no " + std::string(what));
    }
    return *component;
}

// Reuses a layout component the element already has, so setting the height does not add a second
// one.
LayoutElement& layoutOf(Element& element) {
    LayoutElement* layout = element.get<LayoutElement>();
    return layout != nullptr ? *layout : element.add<LayoutElement>();
}

// One stat row under the panel, at least `height` tall. A failure is the row's own: it is
// logged with its text and the other rows are still added.
void addStat(Element& panel, float height, std::string_view statName,
             const std::function<std::string()>& value, std::string_view failureText) {
    try {
        // Computed before the item is created: a value that throws leaves no half-filled row in
        // the panel.
        const std::string shown = value();
        Element& item =
            ObjectCreateUtil::simplePrefabInstantiate(Quest::QUEST_STAT_ITEM_PREFAB, &panel, false);
        layoutOf(item).setMinHeight(height);
        requireComponent<Text>(requirePart(item, Quest::STAT_NAME_TEXT, statName), "text", statName)
            .text = std::string(statName);
        requireComponent<Text>(requirePart(item, Quest::STAT_VALUE_TEXT, statName), "text",
                               statName)
            .text = shown;
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failureText, failure);
    }
}

}  // namespace

Quest::~Quest() {
    // The row's handlers point at this quest; the row must not outlive it.
    dispose();
}

// Stays 0 until the quest is passed, whatever the attempt count.
std::int32_t Quest::getPassScore() const {
    return isPassed_ ? ScoreCalculator::getScore(attempts_, difficulty_) : 0;
}

// Does not depend on the quest being passed: 3 found ends give 3 * SCORE_FOR_NEW_SUCCESS_END
// either way.
std::int32_t Quest::getFoundEndsScore() const {
    return static_cast<std::int32_t>(foundSuccessfulEnds_.size()) *
           ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END;
}

std::int32_t Quest::getQuestScore() const {
    return getPassScore() + getFoundEndsScore();
}

// Replaces any row this quest already has, so a repeated call does not leave two. The quest opens
// if it is passed itself or if prevPassed is true. Throws when a required part is missing, after
// removing the new row.
void Quest::load(Element& parent, float height, bool prevPassed) {
    dispose();
    Element& row = ObjectCreateUtil::simplePrefabInstantiate(QUEST_PREFAB, &parent, false);
    instance_ = &row;
    // Named after the quest, so a script or a tutorial finds this row among its siblings.
    row.setName(name_);
    // The list container owns the row and may free it on its own (the list is cleared, the
    // scene goes); then the quest forgets it.
    row.add<QuestRowLink>([this] {
        // The same four pointers that dispose() clears; a new cached element pointer has to be
        // added in both places, or it would dangle after the row is freed.
        instance_ = nullptr;
        image_ = nullptr;
        statsParent_ = nullptr;
        questStatsButton_ = nullptr;
    });
    // instance_ is already set here, so the dispose() in the handler below can find the row and
    // remove it.
    try {
        Element& mainPart = requirePart(row, MAIN_PART, name_);
        layoutOf(mainPart).setMinHeight(height);

        image_ = &requirePart(row, IMAGE_BOOKMARK, name_);
        statsParent_ = &requirePart(row, INFO_PART, name_);
        questStatsButton_ = &requirePart(row, SHOW_STATS_BUTTON, name_);

        requireComponent<Text>(requirePart(row, TEXT_NAME, name_), "text", name_).text = name_;
        requireComponent<Button>(row, "button", name_).addClickHandler([this] { verifyMessage(); });

        requireComponent<Button>(requirePart(row, TEXT_SCORE, name_), "button", name_)
            .addClickHandler([this] { showScoreInfo(); });

        Element& items = requirePart(row, SHOW_ITEMS, name_);
        requireComponent<Button>(items, "button", name_).addClickHandler([this] { showItems(); });
        // The sprite is picked once, while loading; a later change of isSharing_ shows only after
        // the next load. No separator is put between the path and the name.
        requireComponent<Image>(items, "image", name_).sprite =
            std::string(ITEMS_IMAGE_PATH) +
            std::string(isSharing_ ? ITEMS_ABLE_IMAGE : ITEMS_UNABLE_IMAGE);

        // Also colours the picture from the current isLocked_; unlock() below colours it again
        // once the lock is gone.
        setPaymentLockPanel();
        updateExistingSaveImageState();

        // The score is written only for a passed quest; otherwise the text stays as the prefab has
        // it, even if some ends were found.
        if (isPassed_) {
            setScore(getQuestScore());
            unlock();
        } else if (prevPassed) {
            unlock();
        }

        // Each stat row gets a third of the main part's minimum height: 90 gives 30.
        updateQuestStats(height / 3.0F);
        // Closed directly and not through toggleStats(), so the button keeps its prefab angle,
        // from which the first toggle turns it.
        statsParent_->setActive(false);
        bindStatsButton();
    } catch (...) {
        // No half-built row stays on screen with handlers that would misbehave.
        dispose();
        throw;
    }
}

// Returns at once when there is no row, so repeated calls do nothing.
void Quest::dispose() {
    if (instance_ == nullptr) {
        return;
    }
    Element* row = instance_;
    // The pointers are cleared before the row is destroyed, so nothing that runs during the
    // destruction can reach the row through this quest.
    instance_ = nullptr;
    image_ = nullptr;
    statsParent_ = nullptr;
    questStatsButton_ = nullptr;
    if (auto* link = row->get<QuestRowLink>()) {
        // Without this the link would call back into the quest when the row is freed, wiping the
        // pointers of a newer row or touching a quest that no longer exists.
        link->disarm();
    }
    row->destroy();
}

void Quest::setScore(std::int32_t score) {
    if (instance_ == nullptr) {
        return;
    }
    requireComponent<Text>(requirePart(*instance_, TEXT_SCORE, name_), "text", name_).text =
        std::to_string(score);
}

void Quest::unlock() {
    // Set before the row check, so the quest is unlocked even with no row on screen, and before
    // updateQuestColor(), which reads it.
    isLocked_ = false;
    if (instance_ == nullptr) {
        return;
    }
    try {
        // A lock already removed by an earlier call is simply not found.
        if (Element* lock = instance_->findPath(LOCK_IMAGE)) {
            lock->destroy();
        }
        updateQuestColor();
    } catch (const std::exception& failure) {
        // Unlocking is asked of rows in any state (a second unlock, a row being rebuilt);
        // nothing about it may stop the caller.
        (void)failure;
    }
}

void Quest::updateQuestColor() {
    if (instance_ == nullptr) {
        return;
    }
    Image& picture =
        requireComponent<Image>(requirePart(*instance_, MAIN_PART, name_), "image", name_);
    // Not being bought outranks the lock: an unlocked but unpaid quest keeps the not-bought
    // colour.
    if (!isFreeOrBought()) {
        picture.color = HelpingUtil::hexToColor(QUEST_NOT_BOUGHT_COLOR);
    } else if (isLocked_) {
        picture.color = HelpingUtil::hexToColor(QUEST_LOCKED_COLOR);
    } else {
        picture.color = Color{1.0F, 1.0F, 1.0F, 1.0F};
    }
}

void Quest::updateExistingSaveImageState() {
    if (image_ == nullptr) {
        return;
    }
    // Follows progress_, not bookmark_: a quest with only a bookmark does not show this image.
    image_->setActive(progress_.has_value());
}

// Called on load and again after a purchase, when it removes the badge and refreshes the colour.
void Quest::setPaymentLockPanel() {
    if (instance_ == nullptr) {
        return;
    }
    Element* badge = instance_->findPath(PAYMENT_LOCK_PANEL);
    if (isFreeOrBought()) {
        // Absent after an earlier call has destroyed it, which is no error for a quest that needs
        // no price.
        if (badge != nullptr) {
            badge->destroy();
        }
    } else {
        // An unpaid quest must show its price, so here a missing badge is an error.
        if (badge == nullptr) {
            throw GameError("Row of quest '" + name_ + "' has no element '" +
                            std::string(PAYMENT_LOCK_PANEL) + "' to show its price " +
                            std::to_string(price_));
        }
        requireComponent<Text>(requirePart(*badge, PRICE_TEXT, name_), "text", name_).text =
            std::to_string(price_);
    }
    updateQuestColor();
}

// Rebuilds the whole panel from the quest's current state; it does not change whether the panel is
// open.
void Quest::updateQuestStats(float height) {
    if (statsParent_ == nullptr) {
        return;
    }
    try {
        Element& panel = *statsParent_;
        // Old items go first, otherwise each refresh would append another set below them.
        ObjectCreateUtil::deleteChildren(panel);
        // Read once for the panel. If this call throws, no stat row is added; if it returns
        // nothing, only the row that needs the total is left out.
        const std::optional<std::vector<std::int32_t>> ends =
            MiniQuestCatalog::instance().getSuccessfulEndsOfQuest(name_);
        const auto found = static_cast<std::int32_t>(foundSuccessfulEnds_.size());

        addStat(
            panel, height, "Сложность квеста",
            [this] {
                return HelpingUtil::simpleColor(std::to_string(difficulty_),
                                                static_cast<float>(difficulty_), 1.0F, 5.0F, true) +
                       "/5";
            },
            GENERAL_STAT_FAILED);
        addStat(
            panel, height, "Очков за прохождение",
            [this] {
                // The bounds only steer the colour. With a maximum of 255 the lower one is 25,
                // since integer division drops the remainder.
                const std::int32_t max = ScoreCalculator::getMaxScore(difficulty_);
                // The least pass score: a tenth of the maximum, in whole points.
                const std::int32_t least = max / 10;
                const std::int32_t pass = getPassScore();
                return HelpingUtil::simpleColor(std::to_string(pass), static_cast<float>(pass),
                                                static_cast<float>(least), static_cast<float>(max),
                                                false) +
                       "/" + std::to_string(max);
            },
            GENERAL_STAT_FAILED);
        addStat(
            panel, height, "Найдено успешных концовок",
            [this, &ends, found] {
                // Throwing inside the value function makes addStat log the failure and skip this
                // one row.
                if (!ends) {
                    throw GameError("The successful ends of quest '" + name_ +
                                    "' are unknown: its quest file is not loaded");
                }
                // With 2 ends found out of 4 the row reads "2/4".
                const auto total = static_cast<std::int32_t>(ends->size());
                return HelpingUtil::simpleColor(std::to_string(found), static_cast<float>(found),
                                                0.0F, static_cast<float>(total), false) +
                       "/" + std::to_string(total);
            },
            ENDS_STAT_FAILED);
        // Needs only the found count, so it appears even when the list of ends is unknown.
        addStat(
            panel, height, "Очков за успешные концовки",
            [found] { return std::to_string(found * ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END); },
            ENDS_STAT_FAILED);
        addStat(
            panel, height, "Пройдено с попытки",
            [this] {
                // An unpassed quest shows 0 here even if attempts were already made.
                if (!isPassed_ || attempts_ == 0) {
                    return std::string("0");
                }
                // Only the text changes at 10; the colour is still worked out from the number.
                const std::string shown = attempts_ == 10 ? "> 10" : std::to_string(attempts_);
                return HelpingUtil::simpleColor(shown, static_cast<float>(attempts_), 0.0F, 10.0F,
                                                true);
            },
            GENERAL_STAT_FAILED);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during updating quest stats", failure);
    }
}

void Quest::toggleStats() {
    if (statsParent_ == nullptr) {
        return;
    }
    // The panel's own active flag is the only record of open or closed, and isStatsOpen() reads
    // the same flag.
    const bool open = !statsParent_->activeSelf();
    statsParent_->setActive(open);
    if (questStatsButton_ != nullptr) {
        RectTransform& transform = questStatsButton_->editRectTransform();
        // The turn is relative, so opening and closing cancel out: from 0 to -90 and back to 0.
        // Changing the panel's state elsewhere without this turn would leave the button pointing
        // the wrong way.
        transform.setRotation(transform.rotation() +
                              (open ? -STATS_BUTTON_TURN : STATS_BUTTON_TURN));
    }
}

bool Quest::isStatsOpen() const {
    return statsParent_ != nullptr && statsParent_->activeSelf();
}

void Quest::showScoreInfo() const {
    if (!isPassed_) {
        MessageControl::showToastMessage(NOT_PASSED_SCORE_INFO);
        return;
    }
    MessageControl::showToastMessage(
        "Полученные очки за прохождение истории. Каждая найденная успешная концовка дает + " +
        std::to_string(ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END) + " очков.");
}

void Quest::showItems() const {
    // The order matters: a quest that shares nothing says so even before it is passed, so the
    // player is not told to finish it for items that will not come.
    if (!isSharing_) {
        MessageControl::showToastMessage(ITEMS_NOT_SHARED);
    } else if (!isPassed_) {
        MessageControl::showToastMessage(ITEMS_NOT_PASSED);
    } else if (!items_.empty()) {
        // The check is on items_ but the text comes from itemsText_, so the two have to be kept in
        // step.
        MessageControl::showToastMessage(itemsText_);
    } else {
        MessageControl::showToastMessage(ITEMS_NONE_CARRIED);
    }
}

void Quest::bindStatsButton() {
    if (instance_ == nullptr) {
        return;
    }
    // Unlike the other buttons, a failure here is logged and the row stays: the quest can still be
    // played, and a tap on the row can open the stats.
    try {
        if (questStatsButton_ == nullptr) {
            throw GameError("Row of quest '" + name_ + "' has no element '" +
                            std::string(SHOW_STATS_BUTTON) + "'");
        }
        requireComponent<Button>(*questStatsButton_, "button", name_).addClickHandler([this] {
            toggleStats();
        });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during setting show quest stats button", failure);
    }
}

}  // namespace inkvale
