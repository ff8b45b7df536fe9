/*
 * Decides what a tap on a quest leads to and carries it out: buying, unlocking hints, starting,
 * continuing or topping up ink. A tap walks through price, lock, stats panel, saved progress and
 * bookmark in that order and ends in one dialog, toast or offer, whose buttons call the actions
 * below. Those actions find the quest again at the moment of the press, since it may have been
 * rebuilt. Starting and continuing take ink where it is due, hand the run to QuestDataControl and,
 * on failure, return the ink and bring the main scene back.
 */
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Quest.h"
#include "catalogue/Advertising.h"
#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "catalogue/GameControl.h"
#include "catalogue/LiveQuestRef.h"
#include "catalogue/PromotionOffers.h"
#include "catalogue/QuestTexts.h"
#include "catalogue/Scenario.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/analytics/ItemEventSender.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/TransactionId.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "ui/DialogBoxImageEnum.h"
#include "ui/HelpingUtil.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale {

namespace {

constexpr std::string_view QUEST_BUY_CONTEXT = "QuestBuy";
constexpr std::string_view QUEST_START_PAYMENT = "QuestStartPayment";
constexpr std::string_view ERROR_IN_QUEST = "ErrorInQuest";
// The shop's pages the offers open at.
constexpr std::int32_t SHOP_INK_PAGE = 2;
constexpr std::int32_t SHOP_ESSENCE_PAGE = 3;

// Uses the preference texts for true and false, so events spell flags as the preferences do.
std::string flagText(bool flag) {
    return std::string(flag ? PrefsControl::TRUE_TEXT : PrefsControl::FALSE_TEXT);
}

// A quest without a parent is reported with an empty author.
std::string authorOf(const Quest& quest) {
    return quest.getParent() != nullptr ? quest.getParent()->getAuthor() : std::string();
}

// A dialog button's action on the quest that stands at this quest's place when the button
// is pressed (a load of the save may have rebuilt the quests meanwhile).
std::function<void()> onQuest(const Quest& quest, void (*action)(Quest&)) {
    return [ref = LiveQuestRef(quest), action] {
        if (Quest* live = ref.get()) {
            action(*live);
        } else {
            SimpleLogger::Error("A dialog's action has no quest: " + ref.describe() +
                                " is no longer in the scenario list");
        }
    };
}

// The reader's completion callback, bound the same way: the run may end after a reload.
QuestDataControl::Callback endCallbackOf(const Quest& quest) {
    return [ref = LiveQuestRef(quest)](const QuestDataControl::Parameters& parameters,
                                       const std::vector<ChangedItemObj>& items,
                                       const std::vector<ItemObj>& descriptions,
                                       const std::vector<std::int32_t>& passedSteps) {
        // Looked up when the run ends, not when it starts. If the lookup fails, the results of the
        // run are not applied to any quest.
        Quest* live = ref.get();
        if (live == nullptr) {
            SimpleLogger::Error("The end of a run has no quest to go to: " + ref.describe() +
                                " is no longer in the scenario list");
            return;
        }
        live->questEndCallback(parameters, items, descriptions, passedSteps);
    };
}

// A start that failed after the hand-over had begun opening the reader scene leaves the
// main scene recorded as away (the ink timer held, saves pushing a reader that is not
// there); the player is told on the main screen, so it comes back first.
void returnToMainScene() {
    if (SceneControl::pausingScene() == TScenes::ScenarioScene) {
        return;
    }
    // A failure here is only logged, so the callers still get to their message and to hiding the
    // loading screen.
    try {
        SceneControl::resumeMainScene();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during returning to the main scene after a failed start",
                            failure);
    }
}

std::string loadingDescription(std::string_view name) {
    return "(" + std::string(name) + ")";
}

}  // namespace

// The row's click handler. Each check returns after showing its own answer, so at most one thing
// happens per tap and the order of the checks decides which.
void Quest::verifyMessage() {
    if (!isFreeOrBought()) {
        // The price comes before the lock: a locked paid quest still offers itself for sale.
        if (GameControl::getValue(ValueTypeEnum::MONEY) >= price_) {
            const std::string text =
                std::string(QuestTexts::BUY_TEXT_BEFORE_PRICE) + std::to_string(price_) +
                std::string(QuestTexts::BUY_TEXT_BEFORE_ENDING) +
                HelpingUtil::getCorrectPostfix(price_, QuestTexts::ESSENCE_ENDING_ONE,
                                               QuestTexts::ESSENCE_ENDING_TWO_TO_FOUR,
                                               QuestTexts::ESSENCE_ENDING_REST) +
                std::string(QuestTexts::BUY_TEXT_END);
            MessageControl::showDialog(name_, text,
                                       onQuest(*this, [](Quest& quest) { quest.buyQuest(); }));
            return;
        }
        // A promotion that is due takes the place of the dialog below, so the player does not get
        // both.
        if (PromotionOffers::isDue(PlacementEnum::NoEssenceLockQuestClick)) {
            PromotionOffers::consider(PlacementEnum::NoEssenceLockQuestClick);
            return;
        }
        MessageControl::showDialog(
            QuestTexts::SPECIAL_CONTENT_TITLE, QuestTexts::SPECIAL_CONTENT_TEXT,
            QuestTexts::YES_LABEL, QuestTexts::NO_LABEL,
            onQuest(*this, [](Quest& quest) { quest.openShop(SHOP_ESSENCE_PAGE); }), {});
        return;
    }
    // Reached only by quests that are free or bought, so a quest just paid for can still answer
    // with this toast.
    if (isLocked_) {
        MessageControl::showToastMessage(QuestTexts::LOCKED_TOAST);
        return;
    }
    // The first tap shows what the quest is worth; a start is offered on the next one.
    if (!isStatsOpen()) {
        toggleStats();
        return;
    }
    // Continuing saved progress takes no ink. Declining leads to the ink check, because a fresh
    // start of an unpassed quest has to be paid for.
    if (!isPassed_) {
        if (!progress_) {
            showStartQuestMessageByInk();
            return;
        }
        MessageControl::showDialog(
            QuestTexts::CONTINUE_TITLE, QuestTexts::CONTINUE_NOT_PASSED_TEXT, QuestTexts::YES_LABEL,
            QuestTexts::NO_LABEL,
            onQuest(*this, [](Quest& quest) { quest.loadQuest(false, false, false); }),
            onQuest(*this, [](Quest& quest) { quest.showStartQuestMessageByInk(); }));
        return;
    }
    if (progress_) {
        MessageControl::showDialog(
            QuestTexts::CONTINUE_TITLE, QuestTexts::CONTINUE_PASSED_TEXT, QuestTexts::YES_LABEL,
            QuestTexts::NO_LABEL,
            onQuest(*this, [](Quest& quest) { quest.loadQuest(false, false, false); }),
            onQuest(*this, [](Quest& quest) {
                // Declining to continue opens a second dialog, since starting anew drops the saved
                // progress. Its button looks the quest up once more, as time may pass between the
                // two.
                MessageControl::showDialog(
                    quest.getName(),
                    quest.getDescription() + std::string(QuestTexts::REPLAY_AFTER_PROGRESS_SUFFIX),
                    onQuest(quest, [](Quest& again) { again.startQuest(); }));
            }));
        return;
    }
    // For a passed quest the bookmark run is free, hence the false for ink; the unpassed case in
    // showStartQuestMessageByInk() passes true.
    if (bookmark_) {
        MessageControl::showDialog(
            QuestTexts::BOOKMARK_TITLE, QuestTexts::BOOKMARK_TEXT, QuestTexts::YES_LABEL,
            QuestTexts::NO_LABEL,
            onQuest(*this, [](Quest& quest) { quest.loadQuest(false, true, false); }),
            onQuest(*this, [](Quest& quest) { quest.showStartPassedQuestOffer(); }));
        return;
    }
    showStartPassedQuestOffer();
}

// The way into a paid start of an unpassed quest. With ink it offers the bookmark or a fresh
// start; without ink it offers a way to get some. No ink is taken here, only once startQuest() or
// loadQuest() runs.
void Quest::showStartQuestMessageByInk() {
    // Ink below zero is no ink to start with (only a damaged save holds that).
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK) ||
        GameControl::getValue(ValueTypeEnum::INK) > 0) {
        if (!bookmark_) {
            showNormalQuestStartOffer();
            return;
        }
        MessageControl::showDialog(
            QuestTexts::BOOKMARK_TITLE, QuestTexts::BOOKMARK_TEXT, QuestTexts::YES_LABEL,
            QuestTexts::NO_LABEL,
            onQuest(*this, [](Quest& quest) { quest.loadQuest(false, true, true); }),
            onQuest(*this, [](Quest& quest) { quest.showNormalQuestStartOffer(); }),
            DialogBoxImageEnum::INK);
        return;
    }
    // Out of ink: one offer only, the first that applies.
    if (GameControl::getValue(ValueTypeEnum::MONEY) >= Settings::COST_3_INKS) {
        MessageControl::showDialog(
            QuestTexts::NO_INK_TITLE, QuestTexts::NO_INK_ENOUGH_ESSENCE_TEXT, QuestTexts::GO_LABEL,
            QuestTexts::CANCEL_LABEL,
            onQuest(*this, [](Quest& quest) { quest.openShop(SHOP_INK_PAGE); }), {});
        return;
    }
    // If the check throws, this stays false and the player gets the next offer instead of no
    // answer. Readiness is asked only when an ad is allowed.
    bool adReady = false;
    try {
        Advertising& ads = Binding<Advertising>::current();
        adReady = ads.rewardedAdIsAllowed(false) && ads.isRewardedAdReady();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during checking the rewarded ad for quest " + name_, failure);
    }
    if (adReady) {
        MessageControl::showDialog(QuestTexts::NO_INK_TITLE, QuestTexts::NO_INK_AD_TEXT,
                                   QuestTexts::WATCH_LABEL, QuestTexts::CANCEL_LABEL,
                                   onQuest(*this, [](Quest& quest) { quest.addInkShowAd(); }), {},
                                   DialogBoxImageEnum::TIME);
        return;
    }
    if (PromotionOffers::isDue(PlacementEnum::NoInksAndNoAdDuringQuestStart)) {
        PromotionOffers::consider(PlacementEnum::NoInksAndNoAdDuringQuestStart);
        return;
    }
    // The last resort, reached with too little money, no ad ready and no promotion due.
    MessageControl::showDialog(QuestTexts::NO_INK_TITLE, QuestTexts::NO_INK_SHOP_TEXT,
                               QuestTexts::YES_LABEL, QuestTexts::NO_LABEL,
                               onQuest(*this, [](Quest& quest) { quest.openShop(SHOP_INK_PAGE); }),
                               {});
}

void Quest::showNormalQuestStartOffer() {
    MessageControl::showDialog(name_, description_ + std::string(QuestTexts::NORMAL_START_SUFFIX),
                               QuestTexts::START_LABEL, QuestTexts::CANCEL_LABEL,
                               onQuest(*this, [](Quest& quest) { quest.startQuest(); }), {},
                               DialogBoxImageEnum::INK);
}

void Quest::showStartPassedQuestOffer() {
    MessageControl::showDialog(name_, description_ + std::string(QuestTexts::REPLAY_SUFFIX),
                               onQuest(*this, [](Quest& quest) { quest.startQuest(); }));
}

// Starts the quest from the beginning. Everything that can fail before payment comes first, and
// what changes on the way is kept aside to be put back in the handler.
void Quest::startQuest() {
    bool inkTaken = false;
    const std::int32_t attemptsBefore = attempts_;
    // A start that fails leaves the quest as it was, saved progress included.
    const std::optional<QuestForkPoint> progressBefore = progress_;
    try {
        SimpleLogger::Log(LogType::TRACE_DEBUG, "Quest " + name_ + " start initiated");
        LoadingScreen::showWithBlur(QuestTexts::LOADING_TITLE, loadingDescription(name_));
        // A fresh start drops the saved progress, and the marker goes with it; progressBefore
        // restores both if the start fails.
        progress_.reset();
        updateExistingSaveImageState();
        // Stays absent for a quest without a parent, which is not the same as an empty list.
        std::optional<std::vector<ChangedItemObj>> startItems;
        if (parent_ != nullptr) {
            startItems = parent_->getQuestStartItems(id_);
        }
        // Loads the scenario's quest file when need be: a quest that cannot be read stops
        // here, before anything is paid.
        const IMiniQuest& quest = MiniQuestCatalog::instance().getQuest(name_);
        if (!Settings::running().adBlocked) {
            Binding<Advertising>::current().showAd(PlacementEnum::skipableAd, name_,
                                                   authorOf(*this));
        }
        if (!isPassed_) {
            // A passed quest replays for free.
            SimpleLogger::Log(LogType::TRACE_DEBUG, "Quest " + name_ + " it not passed");
            GameControl::addInk(-1, false, QUEST_START_PAYMENT, name_, std::nullopt,
                                AcquisitionType::Soft);
            // Set only after the payment returned: if addInk throws, the handler does not give
            // back ink on its account.
            inkTaken = true;
            // The counter stops one above MAX_ATTEMPTS: a start at MAX_ATTEMPTS still adds one,
            // the next adds nothing.
            if (attempts_ <= Settings::MAX_ATTEMPTS) {
                ++attempts_;
            }
        }
        // Sent after the increment, so an unpassed quest's first start reports 1 attempt, not 0.
        BackendEvents::send(
            EventEnum::quest_started,
            {{"questName", quest.name()},
             {"author", authorOf(*this)},
             {"inkUsed", flagText(!isPassed_)},
             {"attempts", std::to_string(attempts_)},
             {"isPurchaser", PrefsControl::getPlayerPrefString(PrefsEnum::PURCHASING_PLAYER)}});
        // The bookmark goes along even on a fresh start; only the saved progress was dropped.
        QuestDataControl::startQuest(name_, startItems, endCallbackOf(*this), bookmark_);
    } catch (const std::exception& failure) {
        // The logging call may throw itself. Caught here, it cannot keep the refund and the
        // clean-up below from running.
        try {
            SimpleLogger::CriticalError("Problem during start quest with name: " + name_, failure);
        } catch (const std::exception&) {
            // Logged and reported; the start stops here and the main screen goes on.
        }
        if (inkTaken) {
            GameControl::addInk(1, true, ERROR_IN_QUEST, name_);
            // The ink came back, so this start does not count against the pass score.
            attempts_ = attemptsBefore;
        }
        // Restored whether or not ink was taken, because it was cleared before the payment.
        progress_ = progressBefore;
        // Caught separately, so a trouble with the row's image does not cost the player the error
        // message or leave the loading screen up.
        try {
            updateExistingSaveImageState();
        } catch (const std::exception& markerFailure) {
            SimpleLogger::Error("Error during showing the saved-progress marker of quest " + name_,
                                markerFailure);
        }
        returnToMainScene();
        MessageControl::showMessageBox(QuestTexts::START_ERROR_TITLE, QuestTexts::START_ERROR_TEXT);
        LoadingScreen::hide();
    }
}

// Continues the quest from its bookmark or its saved progress. progress_ is not touched here, so
// after a failure only the ink and the attempt count need to be put back.
void Quest::loadQuest(bool /*blockAd*/, bool fromBookmark, bool useInkForStart) {
    bool inkTaken = false;
    const std::int32_t attemptsBefore = attempts_;
    try {
        // A copy: the hand-over is given the quest's bookmark beside it.
        const std::optional<QuestForkPoint> point = fromBookmark ? bookmark_ : progress_;
        // Checked before the loading screen and the payment, so a missing point costs nothing.
        if (!point) {
            throw GameError("Quest " + name_ + " has no " +
                            (fromBookmark ? "bookmark" : "saved progress") + " to continue from");
        }
        LoadingScreen::showWithBlur(QuestTexts::LOADING_TITLE, loadingDescription(name_));
        if (!Settings::running().adBlocked) {
            Binding<Advertising>::current().showAd(PlacementEnum::skipableAd, name_,
                                                   authorOf(*this));
            BackendEvents::send(
                EventEnum::quest_started,
                {{"questName", name_},
                 {"author", authorOf(*this)},
                 {"inkUsed", flagText(useInkForStart)},
                 {"attempts", std::to_string(attempts_)},
                 {"isPurchaser", PrefsControl::getPlayerPrefString(PrefsEnum::PURCHASING_PLAYER)}});
        }
        if (useInkForStart) {
            GameControl::addInk(-1, false, QUEST_START_PAYMENT, name_, std::nullopt,
                                AcquisitionType::Soft);
            // Set after the payment, as in startQuest(), so that only ink really taken is
            // returned.
            inkTaken = true;
            if (attempts_ <= Settings::MAX_ATTEMPTS) {
                ++attempts_;
            }
        }
        // An empty list is passed on as absent, so the hand-over gets either no items or at least
        // one.
        std::optional<std::vector<ChangedItemObj>> items;
        if (point->items && !point->items->empty()) {
            items = point->items;
        }
        QuestDataControl::loadQuest(name_, point->passedSteps, point->passedAnswers, items,
                                    bookmark_, endCallbackOf(*this));
    } catch (const std::exception& failure) {
        // Covers a missing point as well as a failed ad, payment or hand-over; the refund depends
        // only on inkTaken.
        SimpleLogger::Error("Problem during quest start", failure);
        if (inkTaken) {
            // The run never began: the ink it took goes back, as for a fresh start.
            GameControl::addInk(1, true, ERROR_IN_QUEST, name_);
            attempts_ = attemptsBefore;
        }
        returnToMainScene();
        LoadingScreen::hide();
    }
}

void Quest::openShop(std::int32_t page) {
    try {
        GameControl::openShop(page);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during opening the shop at page " + std::to_string(page) +
                                " from quest " + name_,
                            failure);
        // Opening the shop may have left the main scene before it failed, so the scene is brought
        // back before the toast is shown on it.
        returnToMainScene();
        MessageControl::showToastMessage(QuestTexts::SHOP_FAILED_TOAST);
    }
}

void Quest::addInkShowAd() {
    // Shared by the ad's own "not shown" callback and the handler below. Neither it nor the award
    // callback captures the quest, so both can run after the quest was rebuilt.
    const auto notShown = [] { MessageControl::showToastMessage(QuestTexts::AD_NOT_SHOWN_TOAST); };
    try {
        Binding<Advertising>::current().showRewardedAds(
            notShown,
            [] {
                // The award is given only from this callback, not when the ad is requested.
                const AwardOccasion& award = AwardOccasions::REWARDED_AD_SHOWN;
                AwardControl::awardPlayerWithMessage(
                    AwardOccasions::REWARDED_AD_TITLE, AwardOccasions::REWARDED_AD_MESSAGE,
                    award.description, award.amount, award.context, award.givenForFree);
            },
            false);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing the rewarded ad of quest " + name_, failure);
        notShown();
    }
}

// Runs when the player confirms the purchase dialog. It records the quest, takes the money,
// reports the item and then refreshes the row.
void Quest::buyQuest() {
    BackendEvents::send(
        EventEnum::quest_bought,
        {{"questName", name_}, {"author", authorOf(*this)}, {"money", std::to_string(price_)}});
    GameControl::addBoughtQuest(name_);
    // One id for both the payment and the item event, so the two can be matched in the reports.
    const std::string transactionId = transactionIdNow();
    // The price is negated here but sent as it is in the event above: a price of 50 is reported as
    // "50" and booked as -50.
    GameControl::addMoney(-price_, true, QUEST_BUY_CONTEXT, name_, transactionId, true);
    try {
        ItemEvent event;
        event.acquisitionType = AcquisitionType::Soft;
        event.context = std::string(QUEST_BUY_CONTEXT);
        event.amount = 1;
        event.itemId = name_;
        // Read after addBoughtQuest, so the purchase is already recorded when the count is taken.
        event.balance = GameControl::getBoughtQuestsCount();
        event.itemType = toString(AnalyticItemType::Item);
        event.transactionId = transactionId;
        ItemEventSender::itemAcquired(event);
    } catch (const std::exception& failure) {
        // The quest is bought all the same; only the report is lost.
        SimpleLogger::Error("Error during reporting the purchase of quest " + name_, failure);
    }
    // Has to follow addBoughtQuest, since it asks isFreeOrBought() whether to drop the badge. The
    // lock is not touched: buying does not unlock the quest.
    setPaymentLockPanel();
}

}  // namespace inkvale
