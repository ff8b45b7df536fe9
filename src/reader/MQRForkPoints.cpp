// MQR: fork points (taken at every real choice, loaded for a price), bookmarks (placed,
// replaced, bought, the gold variant) and the eye's preview of an answer (the gold variant
// too), with the essence packs bought when either runs short.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MQR.h"
#include "ReaderTexts.h"
#include "catalogue/GameControl.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/analytics/AcquisitionType.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/TransactionId.h"
#include "platform/scenes/SceneManager.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "shop/EMPurchaser.h"
#include "ui/ErrorUtil.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

// The ending of "эссенци" after that many: 1 эссенцию, 2 эссенции, 5 эссенций.
std::string essenceEnding(std::int32_t amount) {
    // Gives the ending alone, since the offers that use it append it to a text that already
    // carries the stem of the word. The same three endings serve the prices of bookmarks and of
    // eyes.
    return HelpingUtil::getCorrectPostfix(amount, ReaderTexts::ESSENCE_ENDING_ONE,
                                          ReaderTexts::ESSENCE_ENDING_TWO_TO_FOUR,
                                          ReaderTexts::ESSENCE_ENDING_REST);
}

}  // namespace

// --- Fork points --------------------------------------------------------------------

QuestForkPoint MQR::makeProgressPoint() const {
    // The step on screen is already the last entry of passedSteps_, so the last passed step of a
    // point is the step to show when it is loaded. Both loadForkPointWithPrice and the checks for
    // a bookmark on the current step rely on this.
    return QuestForkPoint::capture(passedSteps_, passedAnswers_, currentItems_);
}

// Rebuilds the run from a point in two stages: first the state and the screen, then the payment.
// It does not compare the cost with the player's essence, so a caller that passes a price has to
// do that first, as showContinueQuestOffer does.
void MQR::loadForkPointWithPrice(std::int32_t cost, std::optional<QuestForkPoint> point) {
    // Taken by value: the point may be this screen's own fork point, which showing the step
    // replaces.
    if (!point) {
        return;
    }
    // A point may name a step the quest cannot give or may not convert to lists. Such a failure
    // ends in the log and in a return before the payment, so a load that throws costs nothing.
    try {
        std::vector<std::int32_t> steps = point->passedStepIds();
        if (steps.empty()) {
            throw GameError("The point of quest " + questName_ +
                            " has no passed steps: " + point->toString());
        }
        const std::int32_t stepToShow = steps.back();
        // updatePanel appends the step it shows, so the last step has to come off the list first.
        // A point with steps 1, 4, 7 leaves 1, 4 here, and showing step 7 makes it 1, 4, 7 again;
        // without the removal step 7 would stand twice in the run and its text would be repeated
        // in the history.
        steps.pop_back();
        // The step is looked up before any member is changed, so an unknown id leaves the items
        // and lists of the run as they were.
        const MiniStep& step = quest_->getStep(stepToShow);
        // A point without an item list restores an empty inventory rather than keeping the items
        // held now.
        currentItems_ = point->items.value_or(std::vector<ChangedItemObj>{});
        passedSteps_ = std::move(steps);
        // The answers are restored whole, with no entry removed: the step shown again has not been
        // answered yet at that point, so its answer is not among them.
        passedAnswers_ = point->passedAnswerIds();
        descriptionText_->text.clear();
        updatePanel(step);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during loading a fork point of quest " + questName_, failure);
        return;
    }
    // Zero marks a free return, after a rewarded video or out of an eye preview, and then neither
    // a charge nor an event is made. A cost of 2 is booked as -2 but sent in the event as the
    // positive "2".
    if (cost != 0) {
        GameControl::addMoney(-cost, false, LOAD_LAST_FORK_CONTEXT, questName_, std::nullopt);
        BackendEvents::send(
            EventEnum::load_last_fork,
            EventParameters{{"questName", questName_}, {"money", std::to_string(cost)}});
    }
}

// --- Counters -----------------------------------------------------------------------

void MQR::updateBookmarksAmount() {
    // Failures stay in the log here, so a broken counter does not stop a caller such as
    // placeBookmark halfway. The gold setting is tested first because the owned count is not shown
    // with it, and a layout without the counter text is simply skipped.
    try {
        if (PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_BOOKMARK)) {
            showGoldCounter(BOOKMARK_IMAGE, Settings::GOLD_BOOKMARK, bookmarksText_);
        } else if (bookmarksText_ != nullptr) {
            bookmarksText_->text = std::to_string(GameControl::getValue(ValueTypeEnum::BOOKMARKS));
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during updating bookmarks text on quest settings panel",
                            failure);
    }
}

// Works as updateBookmarksAmount does, with the gold eye's own setting, picture and prefab. It has
// to be called after each change of the eye count, since the text is written only here.
void MQR::updateEyesUi() {
    try {
        if (PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE)) {
            showGoldCounter(EYES_IMAGE, Settings::GOLD_EYE, eyesText_);
        } else if (eyesText_ != nullptr) {
            eyesText_->text = std::to_string(GameControl::getValue(ValueTypeEnum::EYES));
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during updating eyes text on quest settings panel", failure);
    }
}

// Can be called any number of times: the presence of the plain Image on the picture tells whether
// the swap is still to be done. It does not catch its own failures; the two counter updates that
// call it do.
void MQR::showGoldCounter(std::string_view pictureName, std::string_view goldPrefab,
                          Text* counterText) {
    if (counterText != nullptr) {
        counterText->element().setActive(false);
    }
    // The search includes inactive elements, so the picture is found even while the part of the
    // layout that holds it is hidden.
    Element* picture = element().findIncludingInactive(pictureName);
    ErrorUtil::isNotNull(picture,
                         std::string(pictureName) + " not found below " + element().name());
    // The plain picture goes with the first refresh; later refreshes find the gold one there.
    if (picture->get<Image>() != nullptr) {
        picture->remove<Image>();
        ObjectCreateUtil::simplePrefabInstantiate(goldPrefab, picture, true);
    }
}

// --- Bookmarks ----------------------------------------------------------------------

void MQR::updateBookmarkImageColor() {
    // Needs both the bookmark and the step on screen to be current, so it has to run after either
    // changes. Without a bookmark, an image or a loaded step it returns early and the image keeps
    // the colour it has.
    try {
        if (!bookmark_ || smallBookmarkImage_ == nullptr || lastLoadedStep_ == nullptr) {
            return;
        }
        const std::vector<std::int32_t> steps = bookmark_->passedStepIds();
        // The emptiness test must come first, as back() on an empty vector is undefined. A
        // bookmark with steps 1, 4, 7 turns the mark green on step 7 and leaves it white on step
        // 4, although step 4 was passed on the way.
        const bool here = !steps.empty() && steps.back() == lastLoadedStep_->id;
        smallBookmarkImage_->color =
            here ? Color{0.0F, 1.0F, 0.0F, 1.0F} : Color{1.0F, 1.0F, 1.0F, 1.0F};
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during updating bookmarks image color", failure);
    }
}

// Opens the panel first and then picks one answer to the click: a toast when no bookmark can or
// need be placed, otherwise one of four dialogs. Nothing is spent or placed until the player
// confirms the dialog.
void MQR::bookmarkAreaClicked() {
    try {
        // The settings panel is searched for in the whole scene, not below this behaviour's
        // element. If it or its animator is missing, the failure is logged and the bookmark offer
        // still follows.
        Element* settings = SceneManager::current().find(SETTINGS_PANEL);
        ErrorUtil::isNotNull(settings, std::string(SETTINGS_PANEL) + " not found");
        Animator* animator = settings->get<Animator>();
        ErrorUtil::isNotNull(animator, std::string(SETTINGS_PANEL) + " has no animator");
        animator->setBool(SETTINGS_FLAG, true);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing the quest settings panel", failure);
    }
    // During a preview the lists describe a step the player has not really reached, so a bookmark
    // taken now would keep the previewed branch.
    if (insideEyeVision()) {
        MessageControl::showToastMessage(ReaderTexts::BOOKMARK_IN_PREVIEW_TOAST);
        return;
    }
    // A second bookmark on the same step would spend one for no gain. If the stored bookmark
    // cannot be read, steps stays empty, the test below fails and the player may still replace it.
    if (bookmark_ && lastLoadedStep_ != nullptr) {
        std::vector<std::int32_t> steps;
        try {
            steps = bookmark_->passedStepIds();
        } catch (const std::exception& failure) {
            SimpleLogger::Error("Error during reading the bookmark of quest " + questName_,
                                failure);
        }
        if (!steps.empty() && steps.back() == lastLoadedStep_->id) {
            MessageControl::showToastMessage(ReaderTexts::BOOKMARK_ALREADY_HERE_TOAST);
            return;
        }
    }
    // Gold bookmarks are never out, whatever the count: with a count of 0 and the gold setting on,
    // this is false and the player goes straight to placing or replacing.
    const bool outOfBookmarks = GameControl::getValue(ValueTypeEnum::BOOKMARKS) <= 0 &&
                                !PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_BOOKMARK);
    // The order of the branches matters. Replacing is offered only when a bookmark can be spent;
    // when none is left, the essence decides between buying an essence pack and buying two
    // bookmarks, whether or not a bookmark is already placed. The last branch is therefore the
    // first bookmark of a player who has one to spend.
    if (bookmark_ && !outOfBookmarks) {
        MessageControl::showDialog(
            ReaderTexts::NEW_BOOKMARK_TITLE, ReaderTexts::REPLACE_BOOKMARK_TEXT,
            ReaderTexts::YES_LABEL, ReaderTexts::CANCEL_LABEL, [this] { placeBookmark(); }, {},
            DialogBoxImageEnum::BOOKMARK);
    } else if (outOfBookmarks &&
               GameControl::getValue(ValueTypeEnum::MONEY) < Settings::COST_2_BOOKMARKS) {
        MessageControl::showDialog(
            ReaderTexts::BUY_ESSENCE_TITLE,
            std::string(ReaderTexts::ESSENCE_FOR_BOOKMARKS_TEXT_BEFORE_AMOUNT) +
                std::to_string(Settings::MIN_BUY_ESSENCE_AMOUNT) +
                std::string(ReaderTexts::ESSENCE_FOR_BOOKMARKS_TEXT_AFTER_AMOUNT),
            ReaderTexts::YES_LABEL, ReaderTexts::NO_LABEL,
            [this] { purchaseEssence(PurchaseItems::money1); }, {}, DialogBoxImageEnum::EMPTY);
    } else if (outOfBookmarks) {
        MessageControl::showDialog(
            ReaderTexts::NEW_BOOKMARK_TITLE,
            std::string(ReaderTexts::BUY_BOOKMARKS_TEXT_BEFORE_COST) +
                std::to_string(Settings::COST_2_BOOKMARKS) +
                std::string(ReaderTexts::BUY_BOOKMARKS_TEXT_AFTER_COST) +
                essenceEnding(Settings::COST_2_BOOKMARKS) +
                std::string(ReaderTexts::BUY_BOOKMARKS_TEXT_END),
            ReaderTexts::YES_LABEL, ReaderTexts::NO_LABEL, [this] { buyTwoBookmarks(); }, {},
            DialogBoxImageEnum::MONEY);
    } else {
        MessageControl::showDialog(
            ReaderTexts::NEW_BOOKMARK_TITLE, ReaderTexts::PLACE_BOOKMARK_TEXT,
            ReaderTexts::YES_LABEL, ReaderTexts::NO_LABEL, [this] { placeBookmark(); }, {},
            DialogBoxImageEnum::BOOKMARK);
    }
}

// Relies on bookmarkAreaClicked having compared the essence with the price, and makes no check of
// its own. It only adds to the stock: the player has to click the bookmark area again to place
// one.
void MQR::buyTwoBookmarks() {
    // Taken once and passed to both bookings, so that the bookmarks gained and the essence spent
    // can be matched as one exchange.
    const std::string transaction = transactionIdNow();
    GameControl::addBookmark(2, BOOKMARK_BUY_CONTEXT, questName_, transaction,
                             AcquisitionType::Soft);
    GameControl::addMoney(-Settings::COST_2_BOOKMARKS, true, BOOKMARK_BUY_CONTEXT, questName_,
                          transaction);
    updateBookmarksAmount();
    MessageControl::showToastMessage(ReaderTexts::BOOKMARKS_BOUGHT_TOAST);
}

// The point is stored before the mark is recoloured, because the colour is worked out from
// bookmark_ and the step on screen. Any earlier bookmark is overwritten, as a run has one at a
// time.
void MQR::placeBookmark() {
    bookmark_ = makeProgressPoint();
    const bool gold = PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_BOOKMARK);
    if (!gold) {
        GameControl::addBookmark(-1, USE_IN_QUEST_CONTEXT, questName_, std::nullopt,
                                 AcquisitionType::Soft);
        updateBookmarksAmount();
    }
    updateBookmarkImageColor();
    EventParameters parameters{{"questName", questName_}, {"step_history", shownStepId()}};
    if (!gold) {
        // Read after the spending, so the event carries the bookmarks left. With gold bookmarks
        // nothing is counted down and the field is left out.
        parameters.set("message", std::to_string(GameControl::getValue(ValueTypeEnum::BOOKMARKS)));
    }
    BackendEvents::send(EventEnum::bookmark_used, parameters);
}

// --- Eyes ---------------------------------------------------------------------------

bool MQR::isFinalStep() const {
    // The size test also guards front() against a step without answers. A step with a single
    // ordinary answer is not final, because the text has to match as well; no loaded step counts
    // as not final.
    return lastLoadedStep_ != nullptr && lastLoadedStep_->answers.size() == 1 &&
           lastLoadedStep_->answers.front().text == MiniQuestCatalog::getEndStepText();
}

// Chooses by what the player owns, from cheapest to dearest: gold eyes preview without a question,
// an owned eye is offered for use, enough essence leads to buying three eyes, and too little leads
// to buying an essence pack. The last two only refill the stock, so the preview takes another
// click.
void MQR::tryToUseEyeItemOnAnswer(std::int32_t answerId) {
    if (isFinalStep()) {
        MessageControl::showToastMessage(ReaderTexts::EYE_ON_FINAL_STEP_TOAST);
        return;
    }
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE)) {
        useEyeOnAnswer(answerId);
        return;
    }
    const std::int32_t eyes = GameControl::getValue(ValueTypeEnum::EYES);
    // Essence matters only when no eye is left; a player with one eye and no essence still gets
    // the offer to use it.
    if (eyes <= 0 && GameControl::getValue(ValueTypeEnum::MONEY) < Settings::COST_3_EYES) {
        MessageControl::showDialog(
            ReaderTexts::BUY_ESSENCE_TITLE,
            std::string(ReaderTexts::ESSENCE_FOR_EYES_TEXT_BEFORE_AMOUNT) +
                std::to_string(Settings::MIN_BUY_ESSENCE_FOR_EYES) +
                std::string(ReaderTexts::ESSENCE_FOR_EYES_TEXT_AFTER_AMOUNT),
            ReaderTexts::YES_LABEL, ReaderTexts::NO_LABEL,
            [this] { purchaseEssence(PurchaseItems::money2); }, {}, DialogBoxImageEnum::EMPTY);
    } else if (eyes <= 0) {
        MessageControl::showDialog(
            ReaderTexts::EYES_RUN_OUT_TITLE,
            std::string(ReaderTexts::BUY_EYES_TEXT_BEFORE_COST) +
                std::to_string(Settings::COST_3_EYES) +
                std::string(ReaderTexts::BUY_EYES_TEXT_AFTER_COST) +
                essenceEnding(Settings::COST_3_EYES) + std::string(ReaderTexts::BUY_EYES_TEXT_END),
            ReaderTexts::YES_LABEL, ReaderTexts::NO_LABEL, [this] { buyThreeEyes(); }, {},
            DialogBoxImageEnum::EMPTY);
    } else {
        MessageControl::showDialog(
            ReaderTexts::USE_EYE_TITLE, ReaderTexts::USE_EYE_TEXT, ReaderTexts::YES_LABEL,
            ReaderTexts::NO_LABEL,
            [this, answerId] {
                // The preview runs before the eye is taken, so the event sent in useEyeOnAnswer
                // carries the count before spending: with 3 eyes it reports 3. This differs from
                // placeBookmark, which reports what is left.
                useEyeOnAnswer(answerId);
                GameControl::addEyes(-1, USE_IN_QUEST_CONTEXT, questName_, std::nullopt,
                                     AcquisitionType::Soft);
                updateEyesUi();
            },
            {}, DialogBoxImageEnum::EYE);
    }
}

// The counterpart of buyTwoBookmarks: the price was checked by tryToUseEyeItemOnAnswer, and one
// transaction id joins the two bookings.
void MQR::buyThreeEyes() {
    const std::string transaction = transactionIdNow();
    GameControl::addEyes(3, EYES_BUY_CONTEXT, questName_, transaction, AcquisitionType::Soft);
    GameControl::addMoney(-Settings::COST_3_EYES, true, EYES_BUY_CONTEXT, questName_, transaction);
    updateEyesUi();
    MessageControl::showToastMessage(ReaderTexts::EYES_BOUGHT_TOAST);
}

// Runs the answer's own action, so the step it leads to is shown by the same path as a real
// choice. A preview inside a preview is refused, as it would overwrite currentProgress_ with a
// previewed state and the way back to the real run would be lost.
void MQR::useEyeOnAnswer(std::int32_t answerId) {
    if (lastLoadedStep_ == nullptr || insideEyeVision()) {
        return;
    }
    EventParameters parameters{{"questName", questName_},
                               {"action", std::to_string(answerId)},
                               {"step_history", shownStepId()}};
    if (!PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE)) {
        parameters.set("message", std::to_string(GameControl::getValue(ValueTypeEnum::EYES)));
    }
    BackendEvents::send(EventEnum::eye_used, parameters);

    const auto answer =
        std::find_if(lastLoadedStep_->answers.begin(), lastLoadedStep_->answers.end(),
                     [answerId](const Answer& candidate) { return candidate.id == answerId; });
    // An id that is not among this step's answers starts no preview, since the saved point and the
    // flag are set only after this test.
    if (answer == lastLoadedStep_->answers.end()) {
        SimpleLogger::Error("The step " + std::to_string(lastLoadedStep_->id) + " of quest " +
                            questName_ + " has no answer " + std::to_string(answerId) +
                            " to preview");
        return;
    }
    // The point and the flag must both be set before the action runs. The action works with the
    // items held and may show another step at once, so a later snapshot could hold the previewed
    // state instead of the real one.
    currentProgress_ = makeProgressPoint();
    setInsideEyeVision(true);
    answer->action(currentItems_);
}

// Builds the button that leads out of a preview from the same button as the answers, and keeps it
// in buttons_ with them. A click on its eye picture, if the layout has one, gives an explanation
// instead of previewing.
void MQR::addEyeBackButton() {
    Element& button = createButton(ReaderTexts::EYE_BACK_BUTTON_TEXT);
    button.get<Button>()->addClickHandler([this] { revertProgressFromEyeVisionStep(); });
    if (Element* eye = button.findChild("EyeImage"); eye != nullptr) {
        if (Button* eyeButton = eye->get<Button>(); eyeButton != nullptr) {
            eyeButton->addClickHandler(
                [] { MessageControl::showToastMessage(ReaderTexts::EYE_BACK_TOAST); });
        }
    }
    buttons_.push_back(&button);
}

// The flag is cleared before the point is loaded, so the step is shown again as part of the real
// run. The saved point is not erased afterwards; it is the flag that makes a second call do
// nothing. The return is free, as the eye was paid for separately.
void MQR::revertProgressFromEyeVisionStep() {
    if (!insideEyeVision()) {
        return;
    }
    setInsideEyeVision(false);
    loadForkPointWithPrice(0, currentProgress_);
}

// --- Tips and essence ---------------------------------------------------------------

void MQR::bookmarksClick() {
    MessageControl::showToastMessage(ReaderTexts::BOOKMARKS_TIP);
}

void MQR::eyesClick() {
    MessageControl::showToastMessage(ReaderTexts::EYES_TIP);
}

// Credits the essence and reports it, but does not reopen the bookmark or eye offer that led to
// the purchase. callbackOnCompletePurchase differs in this: it brings the offer of a failing
// ending back.
void MQR::onPurchaseComplete(std::int32_t amount) {
    GameControl::addMoney(amount, true, PURCHASE_CONTEXT, questName_, std::nullopt);
    MessageControl::showToastMessage(std::string(ReaderTexts::ESSENCE_BOUGHT_TOAST_BEFORE_AMOUNT) +
                                     std::to_string(amount) +
                                     std::string(ReaderTexts::ESSENCE_BOUGHT_TOAST_AFTER_AMOUNT));
}

// The quest name is copied into the callback because questName_ cannot be read once the reader is
// gone. For the same reason the life token is tested before isBehaviourDestroyed, which is a call
// on this object. Exactly one of the two branches credits the essence.
void MQR::purchaseEssence(PurchaseItems product) {
    const std::weak_ptr<const int> life = lifeToken();
    EMPurchaser::purchaseConsumable(product, [this, life, quest = questName_](std::int32_t amount) {
        // The store may answer after the reader has closed; the essence is credited all the
        // same, only without the reader's toast.
        if (!life.expired() && !isBehaviourDestroyed()) {
            onPurchaseComplete(amount);
        } else {
            GameControl::addMoney(amount, true, PURCHASE_CONTEXT, quest, std::nullopt);
        }
    });
}

// Gives the events their step id, and an empty text while no step has been loaded.
std::string MQR::shownStepId() const {
    return lastLoadedStep_ != nullptr ? std::to_string(lastLoadedStep_->id) : std::string();
}

}  // namespace inkvale
