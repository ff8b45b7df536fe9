/*
 * Processes the result of a run when the reader returns. questEndCallback picks the branch for the
 * result, then takes over the bookmark, refreshes the marker, asks for the save and tells the
 * bound hook, even when the branch threw a standard exception. A first pass continues after that
 * call: closing the congratulation leads, a frame later, to a rating prompt, then to the award and
 * perhaps the sequel offer. Those later steps find the quest again through a LiveQuestRef, since
 * quests are rebuilt at every load of the save.
 */
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Quest.h"
#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/LiveQuestRef.h"
#include "catalogue/PromotionOffers.h"
#include "catalogue/QuestTexts.h"
#include "catalogue/RatePrompts.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScoreCalculator.h"
#include "catalogue/ValueTypeEnum.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/analytics/ItemEventSender.h"
#include "platform/elements/Element.h"
#include "platform/elements/LayoutElement.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"
#include "quest_engine/QuestEndState.h"
#include "quest_engine/QuestParametersEnum.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

// The reason given to addInk when a broken run's ink is returned.
constexpr std::string_view ERROR_IN_QUEST = "ErrorInQuest";
// More failed attempts than this and a purchase promotion is considered.
constexpr std::int32_t ATTEMPTS_BEFORE_FAILED_PROMOTION = 3;
// The star count sent when the rating window could not be shown.
constexpr int RATING_WINDOW_FAILED = -2;

// A quest without a scenario gives an empty author, so its events can still be sent.
std::string authorOf(const Quest& quest) {
    return quest.getParent() != nullptr ? quest.getParent()->getAuthor() : std::string();
}

std::string stepHistory(const std::vector<std::int32_t>& passedSteps) {
    return QuestDataControl::parseToString(passedSteps);
}

// The platform services' reports are worth a log line when they fail, never the run's end.
void reportToPlatform(std::string_view what, const std::function<void()>& report) {
    // The report runs at once, within this call, so lambdas that capture `this` or locals by
    // reference stay valid.
    try {
        report();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during reporting " + std::string(what), failure);
    }
}

// Runs the action on the next frame, once. The congratulation box hides itself after its
// button's action, and would take a dialog that action opens (the sequel offer) with it.
void afterThisClick(std::function<void()> action) {
    // Without a loop there is no next frame, so the action runs now and its exceptions reach the
    // caller.
    if (!GameLoop::exists()) {
        action();
        return;
    }
    // The callback needs its own id to remove itself, but onFrame returns the id only after the
    // callback is made. The shared slot is filled then and read on the later frame.
    auto id = std::make_shared<GameLoop::CallbackId>(0);
    *id = GameLoop::current().onFrame([id, action = std::move(action)]() mutable {
        // Moved out first: removing the entry may destroy this callback.
        std::function<void()> run = std::move(action);
        // Removed before the action runs, so an action that throws is not called again every
        // frame.
        GameLoop::current().remove(*id);
        try {
            run();
        } catch (const std::exception& failure) {
            SimpleLogger::Error("Error after the congratulation of a passed quest", failure);
        }
    });
}

// The stat rows are a third of the row body's height, as the row builds them; absent while
// the quest has no row on screen.
std::optional<float> statsRowHeight(const Element* row) {
    // Absent means there is no row body to measure, while a body without a minimum height gives 0.
    // A minimum height of 90 gives rows of 30.
    const Element* mainPart = row != nullptr ? row->findPath(Quest::MAIN_PART) : nullptr;
    if (mainPart == nullptr) {
        return std::nullopt;
    }
    const auto* layout = mainPart->get<LayoutElement>();
    return (layout != nullptr ? layout->minHeight().value_or(0.0F) : 0.0F) / 3.0F;
}

// The quest standing at `ref`'s place, or null with a log line naming what was lost.
Quest* liveOrLogged(const LiveQuestRef& ref, std::string_view what) {
    // Looked up at the moment of use; a pointer kept since the box opened could belong to a quest
    // destroyed by a reload.
    Quest* quest = ref.get();
    if (quest == nullptr) {
        SimpleLogger::Error("The " + std::string(what) + " has no quest: " + ref.describe() +
                            " is no longer in the scenario list");
    }
    return quest;
}

}  // namespace

void Quest::questEndCallback(const QuestDataControl::Parameters& parameters,
                             const std::vector<ChangedItemObj>& resultItems,
                             const std::vector<ItemObj>& itemDescriptions,
                             const std::vector<std::int32_t>& passedSteps) {
    const auto found = parameters.find(toString(QuestParametersEnum::questResult));
    // A missing entry becomes an empty text here, so that judging it is left to the parsing inside
    // the try.
    const std::string resultText = found != parameters.end() ? found->second : std::string();
    // Whatever happens while the result is processed, the bookmark, the marker and the
    // save below must follow: the game is saved after every run.
    try {
        const std::optional<QuestEndState> result = questEndStateFromString(resultText);
        if (!result) {
            // Goes no further than the catch below: the passed flag, items and progress stay as
            // they were, and the bookmark and save steps still follow.
            throw GameError("Unknown result '" + resultText + "' of a run of quest " + name_);
        }
        switch (*result) {
            case QuestEndState::PASSED:
                reportToPlatform("the level up of " + name_,
                                 [this] { ItemEventSender::levelUp(name_); });
                // Must come before the text is generated, which reads items_. A repeated pass
                // replaces the items of the earlier one as well.
                items_ = resultItems;
                generateNewItemText(itemDescriptions);
                progress_.reset();
                // Still speaks of earlier runs here; actionOnPastFirstTime is what sets it for
                // this one.
                if (isPassed_) {
                    tryToAddSuccessfulEnd(passedSteps);
                } else {
                    actionOnPastFirstTime(passedSteps);
                }
                break;
            case QuestEndState::FAILED:
                MessageControl::showToastMessage(QuestTexts::FAILED_TOAST);
                progress_.reset();
                reportToPlatform("the level fail of " + name_,
                                 [this] { ItemEventSender::levelFail(name_); });
                // With 3 attempts nothing is considered; from the 4th on, each failure asks.
                if (attempts_ > ATTEMPTS_BEFORE_FAILED_PROMOTION) {
                    PromotionOffers::consider(PlacementEnum::QuestFailed);
                }
                break;
            case QuestEndState::ERROR:
                // A broken run cannot be resumed. Of the four results only PAUSED leaves saved
                // progress behind.
                progress_.reset();
                if (isPassed_) {
                    actionOnErrorWhenPassed(passedSteps);
                } else {
                    actionOnErrorWhenNotPassed(passedSteps);
                }
                break;
            case QuestEndState::PAUSED:
                // Takes the steps, answers and items from the hand-over, not from this callback's
                // arguments.
                updateQuestProgress();
                break;
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during processing the end of quest " + name_ + " with result '" +
                                resultText + "'",
                            failure);
    }
    // The reader may have set, moved or used up the bookmark.
    bookmark_ = QuestDataControl::getQuestBookmark();
    // Has a try of its own, so that a row that fails to redraw does not cost the player the save.
    try {
        updateExistingSaveImageState();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing the saved-progress marker of quest " + name_,
                            failure);
    }
    GameControl::saveGameDataWithCondition();
    if (const RunEnded* hook = RunEndedBinding::bound(); hook != nullptr && hook->ended) {
        // Gets the items as the reader returned them; the quest's own list takes them over only on
        // a pass, so the two can differ.
        hook->ended(*this, parameters, resultItems, passedSteps);
    }
}

void Quest::generateNewItemText(const std::vector<ItemObj>& itemDescriptions) {
    std::string text(QuestTexts::ITEMS_TEXT_START);
    // Lines follow the order of the held items. A plural item "coin" with number 5 and text "pcs"
    // adds "coin 5 pcs"; a singular "key" adds just its name and a space. When nothing visible is
    // held, only the heading remains.
    for (const ChangedItemObj& item : items_) {
        const auto description =
            std::find_if(itemDescriptions.begin(), itemDescriptions.end(),
                         [&item](const ItemObj& one) { return one.name == item.name; });
        if (description == itemDescriptions.end()) {
            // The reader hands back only described items; one without is not ours to list.
            SimpleLogger::Error("Item " + item.name + " held at the end of quest " + name_ +
                                " has no description; it is left out of the items text");
            continue;
        }
        if (description->isHidden()) {
            continue;
        }
        text += "\n" + item.name + " ";
        if (!description->isSingular()) {
            text += std::to_string(item.number) + " " + description->text.value_or(std::string());
        }
    }
    itemsText_ = std::move(text);
}

void Quest::actionOnPastFirstTime(const std::vector<std::int32_t>& passedSteps) {
    // Set before the score is computed: a quest that is not passed has a pass score of 0.
    isPassed_ = true;
    if (passedSteps.empty()) {
        SimpleLogger::Error("Quest " + name_ + " passed with no steps: no ending is recorded");
    } else {
        // The last step of the run serves as the id of the ending.
        foundSuccessfulEnds_.push_back(passedSteps.back());
    }
    // Computed after the flag and the ending are recorded, so it covers both the pass score and
    // the points for this ending.
    const std::int32_t score = getQuestScore();
    reportToPlatform("the score of " + name_,
                     [score] { BeaconEventControl::postScore(score).run(); });
    // Read before the scenario is told of the pass, which is why the event adds the score by hand:
    // a total of 200 and a score of 85 are sent as 285.
    const std::int32_t totalBefore = GameControl::getValue(ValueTypeEnum::SCORE);
    BackendEvents::send(EventEnum::quest_passed,
                        {{"questName", name_},
                         {"author", authorOf(*this)},
                         {"attempts", std::to_string(attempts_)},
                         {"score", std::to_string(score)},
                         {"step_history", stepHistory(passedSteps)},
                         {"current_total_score", std::to_string(totalBefore + score)}},
                        true);
    if (instance_ != nullptr) {
        setScore(score);
    }
    if (parent_ != nullptr) {
        parent_->questPassed(id_, score);
    }

    std::string body;
    // The best pass score for this difficulty plus one ending. With a maximum of 100 and 25 points
    // for an ending the text says "out of 125".
    const std::string outOf = std::to_string(ScoreCalculator::getMaxScore(difficulty_) +
                                             ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END);
    if (attempts_ == 1) {
        // Both numbers are the score just reached, so a first attempt is shown as full marks and
        // outOf is not used.
        body = std::string(QuestTexts::FIRST_ATTEMPT_TEXT) + std::to_string(score) +
               std::string(QuestTexts::SCORE_OUT_OF) + std::to_string(score);
    } else if (attempts_ > 9) {
        // From 10 attempts on a fixed phrase stands where the count would be; 2 to 9 attempts name
        // the number in the last branch.
        body = std::string(QuestTexts::MANY_ATTEMPTS_TEXT) +
               std::string(QuestTexts::MANY_ATTEMPTS_COUNT) +
               std::string(QuestTexts::MANY_ATTEMPTS_AFTER_COUNT) + std::to_string(score) +
               std::string(QuestTexts::SCORE_OUT_OF) + outOf;
    } else {
        body = std::string(QuestTexts::ATTEMPTS_TEXT) + std::to_string(attempts_) +
               std::string(QuestTexts::ATTEMPTS_AFTER_COUNT) + std::to_string(score) +
               std::string(QuestTexts::SCORE_OUT_OF) + outOf;
    }
    // The box outlives this call, so it holds a reference to the quest's place and not `this`. The
    // quest is looked up only when the delayed action runs.
    MessageControl::showMessageBox(
        QuestTexts::CONGRATULATIONS_TITLE, body, [ref = LiveQuestRef(*this)] {
            afterThisClick([ref] {
                if (Quest* quest = liveOrLogged(ref, "rating request after a first pass")) {
                    quest->actionOnCloseScoreMessage();
                }
            });
        });
    // Rebuilt after the flag, the ending and the scenario's update, so the stats panel shows the
    // state after the pass.
    if (const auto height = statsRowHeight(instance_)) {
        updateQuestStats(*height);
    }
}

// A replay of a passed quest earns something only when it reaches an ending not found before. The
// attempts and the passed flag stay untouched.
void Quest::tryToAddSuccessfulEnd(const std::vector<std::int32_t>& passedSteps) {
    if (passedSteps.empty()) {
        SimpleLogger::Error("Quest " + name_ + " replayed to an end with no steps");
        return;
    }
    const std::int32_t ending = passedSteps.back();
    // A known ending leaves without toast, award or event, which keeps the list free of duplicates
    // from replays.
    if (std::find(foundSuccessfulEnds_.begin(), foundSuccessfulEnds_.end(), ending) !=
        foundSuccessfulEnds_.end()) {
        return;
    }
    foundSuccessfulEnds_.push_back(ending);
    if (const auto height = statsRowHeight(instance_)) {
        updateQuestStats(*height);
    }
    MessageControl::showToastMessage(std::string(QuestTexts::NEW_END_TOAST_BEFORE_SCORE) +
                                     std::to_string(ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END) +
                                     std::string(QuestTexts::NEW_END_TOAST_END));
    AwardControl::awardPlayer(AwardOccasions::NEW_END_FOUND);
    if (instance_ != nullptr) {
        // The row shows the quest's whole score, while the reports below carry only the points of
        // the new ending. A second ending raises the row by 25.
        setScore(getQuestScore());
    }
    if (parent_ != nullptr) {
        parent_->newSuccessfulEndFound();
    }
    reportToPlatform("the score of a new ending of " + name_, [] {
        BeaconEventControl::postScore(ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END).run();
    });
    // The total is read after the scenario was told of the ending, so nothing is added to it here,
    // unlike in the event of a first pass.
    BackendEvents::send(
        EventEnum::successful_end_found,
        {{"questName", name_},
         {"author", authorOf(*this)},
         {"score", std::to_string(ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END)},
         {"step_history", std::to_string(ending)},
         {"current_total_score", std::to_string(GameControl::getValue(ValueTypeEnum::SCORE))}});
}

void Quest::actionOnErrorWhenNotPassed(const std::vector<std::int32_t>& passedSteps) {
    MessageControl::showToastMessage(QuestTexts::ERROR_NOT_PASSED_TOAST);
    // Never below zero: a negative count would score a later pass above the maximum.
    attempts_ = std::max(attempts_ - 1, 0);
    // Starting a quest not yet passed takes ink and counts an attempt; a broken run gives both
    // back.
    GameControl::addInk(1, true, ERROR_IN_QUEST, name_);
    // Sent after the correction, so the attempts in the event leave out the broken run: a first
    // run that breaks reports 0.
    BackendEvents::send(EventEnum::quest_error,
                        {{"questName", name_},
                         {"attempts", std::to_string(attempts_)},
                         {"step_history", stepHistory(passedSteps)}},
                        true);
}

// A passed quest is replayed without ink or a counted attempt, so there is nothing to give back.
void Quest::actionOnErrorWhenPassed(const std::vector<std::int32_t>& passedSteps) {
    MessageControl::showToastMessage(QuestTexts::ERROR_PASSED_TOAST);
    BackendEvents::send(EventEnum::quest_error,
                        {{"questName", name_}, {"step_history", stepHistory(passedSteps)}}, true);
}

void Quest::actionOnCloseScoreMessage() {
    try {
        RatePrompts& prompts = Binding<RatePrompts>::current();
        // The online check runs only once the time for the app's rating has come; if either says
        // no, the quest itself is rated.
        if (prompts.isTimeToOfferRateUs() && prompts.refreshIsOnline()) {
            // The app's rating takes this pass's place: no quest rating, no award, no sequel.
            prompts.showOffer(CANVAS_MAIN);
            return;
        }
        const auto rated = [ref = LiveQuestRef(*this)](int rating) {
            if (Quest* quest = liveOrLogged(ref, "quest rating")) {
                quest->afterQuestBeenPassed(rating);
            }
        };
        // The same handler is given for both callbacks, so whichever one the prompt calls, the
        // rating is sent and the award follows.
        prompts.requestPlayerToRate(CANVAS_MAIN, QuestTexts::RATE_QUEST_TITLE, rated, rated);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during asking the player to rate quest " + name_, failure);
        // A prompt that fails must not cost the player the award. The event carries -2 in place of
        // a star count, and the award path runs as after a rating.
        sendRateEvent(RATING_WINDOW_FAILED);
        giveQuestPassAward();
    }
}

void Quest::afterQuestBeenPassed(int rating) {
    sendRateEvent(rating);
    giveQuestPassAward();
}

void Quest::sendRateEvent(int rating) {
    BackendEvents::send(EventEnum::quest_rated,
                        {{"questName", name_}, {"rating", std::to_string(rating)}});
}

void Quest::giveQuestPassAward() {
    bool lastOfCompleteSeries = false;
    if (parent_ != nullptr) {
        try {
            // Ids count from 1, so in a finished scenario of 5 quests the one with id 5 qualifies.
            // If the check throws, the flag stays false and the ordinary award is given.
            lastOfCompleteSeries = GameStaticData::isScenarioFinished(parent_->getName()) &&
                                   id_ >= parent_->getQuestsNum();
        } catch (const std::exception& failure) {
            SimpleLogger::Error(
                "Error during checking whether scenario " + parent_->getName() + " is finished",
                failure);
        }
    }
    if (lastOfCompleteSeries) {
        // Given in place of the award for a quest, not on top of it. The sequel is offered on this
        // path only.
        AwardControl::awardPlayer(AwardOccasions::SCENARIO_PASSED);
        showContinuationMessageIfExists();
        return;
    }
    AwardControl::awardPlayer(AwardOccasions::QUEST_PASSED);
}

void Quest::showContinuationMessageIfExists() {
    if (parent_ == nullptr) {
        return;
    }
    const std::optional<ScnearioContinuationMessage> continuation =
        GameStaticData::getScenarioContinuationMessageIfExists(parent_->getName());
    if (!continuation) {
        return;
    }
    // The next scenario's name is copied into the handler, because `continuation` is gone by the
    // time the player answers.
    MessageControl::showDialog(
        QuestTexts::CONTINUATION_TITLE, continuation->message,
        [next = continuation->nextScenario] { GameControl::showScenario(std::string_view(next)); });
}

}  // namespace inkvale
