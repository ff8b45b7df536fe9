#include "MQR.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "QuestItemControl.h"
#include "ReaderEvents.h"
#include "catalogue/GameControl.h"
#include "catalogue/PlacementEnum.h"
#include "catalogue/Quest.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/analytics/AcquisitionType.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/loop/TransactionId.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "quest_engine/ConditionChecker.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestParametersEnum.h"
#include "quest_handover/QuestDataControl.h"
#include "shop/AdsControl.h"
#include "shop/EMPurchaser.h"
#include "ui/ErrorUtil.h"
#include "ui/HelpingUtil.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

namespace {

// What the reader keeps for the process: the reader found by instance(), while it lives,
// and the eye preview flag, which outlives one screen.
struct ReaderState {
    MQR* instance = nullptr;
    std::weak_ptr<const int> instanceLife;
    bool insideEyeVision = false;
};

ReaderState& state() {
    return Process::current().state<ReaderState>();
}

constexpr std::string_view LOAD_LAST_FORK_CONTEXT = "LoadLastFork";
constexpr std::string_view BOOKMARK_BUY_CONTEXT = "InQuestBookmarkBuy";
constexpr std::string_view EYES_BUY_CONTEXT = "BuyInQuest";
constexpr std::string_view USE_IN_QUEST_CONTEXT = "UseInQuest";
constexpr std::string_view PURCHASE_CONTEXT = "InQuestPurchase";

MQR* findIn(const Element& element) {
    if (element.isDestroyed()) {
        return nullptr;
    }
    MQR* found = element.get<MQR>();
    if (found != nullptr && found->isBehaviourDestroyed()) {
        found = nullptr;
    }
    for (std::size_t i = 0; found == nullptr && i < element.childCount(); ++i) {
        found = findIn(element.child(i));
    }
    return found;
}

template <class T>
T* componentBelow(const Element& root, std::string_view name) {
    Element* found =
        root.name() == name ? const_cast<Element*>(&root) : root.findIncludingInactive(name);
    return found == nullptr ? nullptr : found->get<T>();
}

}  // namespace

MQR::MQR() = default;
MQR::~MQR() = default;

MQR& MQR::instance() {
    ReaderState& s = state();
    if (s.instance != nullptr && !s.instanceLife.expired() && !s.instance->isBehaviourDestroyed()) {
        return *s.instance;
    }
    s.instance = nullptr;
    MQR* found = nullptr;
    SceneManager::current().forEachScene([&found](Scene& scene) {
        for (std::size_t i = 0; found == nullptr && i < scene.rootCount(); ++i) {
            found = findIn(scene.root(i));
        }
    });
    if (found == nullptr) {
        throw GameError("Can't find MQR in scene");
    }
    s.instance = found;
    s.instanceLife = found->lifeToken();
    return *found;
}

bool MQR::insideEyeVision() {
    return state().insideEyeVision;
}

// --- Start-up -----------------------------------------------------------------------

void MQR::start() {
    findElements();
    loadQuest();
    const std::int32_t stepToShow = getStartStepAndLoadProgress();

    // From here on the answer actions and the save trigger talk to this reader.
    readerBinding_.emplace(*this);
    runningReaderBinding_.emplace(*this);
    // Registered after the text pass, so the pages it counts are this frame's.
    lateFrame_ = GameLoop::current().onLateFrame([this] { applyPendingPage(); });

    try {
        SceneControl::mainCamera().setActive(false);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during switching the main camera off", failure);
    }
    Element* canvas = SceneControl::getActiveSceneCanvas(true);
    const float canvasHeight =
        canvas != nullptr ? canvas->localRect().height : element().localRect().height;
    LayoutElement* answersLayout = buttonsParent_->get<LayoutElement>();
    if (answersLayout == nullptr) {
        answersLayout = &buttonsParent_->add<LayoutElement>();
    }
    answersLayout->setMinHeight(ANSWERS_SHARE_OF_CANVAS * canvasHeight);
    try {
        MessageControl::instantiateForNewScene(TScenes::QuestScene);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during building the messages of the quest scene", failure);
    }
    playeNickName_ = PrefsControl::getPlayerPrefString(PrefsEnum::NICK);

    runQuest(stepToShow);

    updateBookmarksAmount();
    updateEyesUi();
    try {
        Button* area = componentBelow<Button>(element(), BOOKMARK_AREA);
        ErrorUtil::isNotNull(area, std::string(BOOKMARK_AREA) + " not found");
        area->addClickHandler([this] { bookmarkAreaClicked(); });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during setting bookmark panel onclick event", failure);
    }
    // The counters' pictures explain what they count; a layout without them loses only that.
    if (Button* picture = componentBelow<Button>(element(), BOOKMARK_IMAGE); picture != nullptr) {
        picture->addClickHandler([] { bookmarksClick(); });
    }
    if (Button* picture = componentBelow<Button>(element(), EYES_IMAGE); picture != nullptr) {
        picture->addClickHandler([] { eyesClick(); });
    }
    LoadingScreen::hide();
}

void MQR::findElements() {
    const Element& root = element();
    questPanel_ = root.findIncludingInactive(QUEST_PANEL);
    descriptionText_ = componentBelow<Text>(root, DESCRIPTION_TEXT);
    buttonsParent_ = root.findIncludingInactive(BUTTONS_PARENT);
    buttonsScroll_ = componentBelow<ScrollRect>(root, BUTTONS_SCROLL);
    prevPageButton_ = componentBelow<Button>(root, PREV_PAGE);
    nextPageButton_ = componentBelow<Button>(root, NEXT_PAGE);
    bookmarksText_ = componentBelow<Text>(root, BOOKMARKS_TEXT);
    eyesText_ = componentBelow<Text>(root, EYES_TEXT);
    smallBookmarkImage_ = componentBelow<Image>(root, SMALL_BOOKMARK_IMAGE);
    const std::string where = " not found below " + root.name();
    ErrorUtil::isNotNull(questPanel_, std::string(QUEST_PANEL) + where);
    ErrorUtil::isNotNull(descriptionText_, std::string(DESCRIPTION_TEXT) + " label" + where);
    ErrorUtil::isNotNull(buttonsParent_, std::string(BUTTONS_PARENT) + where);
    ErrorUtil::isNotNull(buttonsScroll_, std::string(BUTTONS_SCROLL) + " scroll area" + where);
    buttonsContent_ = buttonsScroll_->content();
    ErrorUtil::isNotNull(buttonsContent_, std::string(BUTTONS_SCROLL) + " has no content");
    ErrorUtil::isNotNull(prevPageButton_, std::string(PREV_PAGE) + " button" + where);
    ErrorUtil::isNotNull(nextPageButton_, std::string(NEXT_PAGE) + " button" + where);
    prevPageButton_->addClickHandler([this] { switchTextPage(false); });
    nextPageButton_->addClickHandler([this] { switchTextPage(true); });
    if (Button* report = componentBelow<Button>(root, REPORT_BUTTON); report != nullptr) {
        report->addClickHandler([this] { sendErrorMessage(); });
    }
}

void MQR::loadQuest() {
    try {
        const std::optional<std::string> name =
            QuestDataControl::getStringParam(QuestParametersEnum::questName);
        if (!name) {
            throw GameError("Can't get questNumber and questName parameters");
        }
        questName_ = *name;
        quest_ = &MiniQuestCatalog::instance().getQuest(questName_);
        itemsDescriptions_.clear();
        if (const std::vector<ItemObj>* descriptions = quest_->getItemsDescriptions();
            descriptions != nullptr) {
            itemsDescriptions_ = *descriptions;
        }
    } catch (const std::exception& failure) {
        SimpleLogger::CriticalError("Error during loading item descriptions", failure);
    }
}

std::int32_t MQR::getStartStepAndLoadProgress() {
    try {
        bookmark_ = QuestDataControl::getQuestBookmark();
        currentItems_ = QuestDataControl::getItemListCopy();
        passedSteps_ = QuestDataControl::getPassedStepsCopy();
        passedAnswers_ = QuestDataControl::getPassedAnswersCopy();
        if (passedSteps_.empty()) {
            return 0;
        }
        // Showing the step appends it again.
        const std::int32_t last = passedSteps_.back();
        passedSteps_.pop_back();
        return last;
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during loading progress of quest", failure);
        return 0;
    }
}

void MQR::fixedUpdate() {
    if (timeToAllowClick_ > 0.0F) {
        timeToAllowClick_ -= static_cast<float>(GameLoop::FIXED_DELTA_TIME);
    }
}

void MQR::onDestroy() {
    if (lateFrame_ != 0 && GameLoop::exists()) {
        GameLoop::current().remove(lateFrame_);
        lateFrame_ = 0;
    }
    runningReaderBinding_.reset();
    readerBinding_.reset();
    ReaderState& s = state();
    if (s.instance == this) {
        s.instance = nullptr;
    }
}

// --- Showing steps ------------------------------------------------------------------

void MQR::runQuest(std::int32_t stepId) {
    questPanel_->setActive(true);
    buttonHeight_ = buttonsParent_->localRect().height / BUTTONS_PER_ANSWERS_AREA;
    updatePanel(quest_->getStep(stepId));
}

void MQR::updatePanel(const MiniStep& step) {
    isPlayerInHistory_ = false;
    buttonsScroll_->scrollToTop();
    clearButtons();

    descriptionText_->text =
        HelpingUtil::addTabulatingAndRemoveEmptyFromEnd(replaceNickOccurrences(step._description));
    descriptionText_->shownPage = 1;
    pendingPage_ = [](Text& text) { text.shownPage = 1; };

    passedSteps_.push_back(step.id);

    if (insideEyeVision()) {
        // A preview: no fork point, no throttle, and the step where the eye was used stays
        // the step the reader stands on.
        MessageControl::hideToastMessage();
        QuestItemControl::clearAllItems();
        addEyeBackButton();
    } else {
        timeToAllowClick_ = Settings::TIME_BETWEEN_CLICKS_IN_SECONDS;
        createAnswerButtons(step);
        if (buttons_.empty()) {
            addErrorButton();
        } else if (buttons_.size() > 1) {
            forkPoint_ = makeProgressPoint();
        }
        updateItemsList();
        lastLoadedStep_ = &step;
        updateBookmarkImageColor();
    }

    showInQuestAd();
    refreshPageButtons();
}

void MQR::createAnswerButtons(const MiniStep& step) {
    for (const Answer& answer : step.answers) {
        if (!ConditionChecker::checkCondition(answer.condition.value_or(std::string()),
                                              passedSteps_, currentItems_, itemsDescriptions_)) {
            continue;
        }
        Element& button = createButton(replaceNickOccurrences(answer.text));
        const Answer* chosen = &answer;
        button.get<Button>()->addClickHandler([this, chosen] { chooseAnswer(*chosen); });
        if (Element* eye = button.findChild("EyeImage"); eye != nullptr) {
            if (Button* eyeButton = eye->get<Button>(); eyeButton != nullptr) {
                const std::int32_t answerId = answer.id;
                eyeButton->addClickHandler([this, answerId] { tryToUseEyeItemOnAnswer(answerId); });
            }
        }
        buttons_.push_back(&button);
    }
}

Element& MQR::createButton(std::string_view label) {
    const std::string path = std::string(ACTION_BUTTON_PREFAB) + std::to_string(questStyle());
    Element& button = ObjectCreateUtil::simplePrefabInstantiate(path, buttonsContent_, false);
    if (button.get<Button>() == nullptr) {
        throw GameError("The answer button template " + path + " has no button");
    }
    LayoutElement* layout = button.get<LayoutElement>();
    if (layout == nullptr) {
        layout = &button.add<LayoutElement>();
    }
    layout->setMinHeight(buttonHeight_);
    Element* textElement = button.findChild("Text");
    Text* text = textElement != nullptr ? textElement->get<Text>() : nullptr;
    if (text == nullptr) {
        throw GameError("The answer button template " + path + " has no child Text with a label");
    }
    text->text = std::string(label);
    return button;
}

void MQR::addErrorButton() {
    Element& button = createButton(ERROR_BUTTON_TEXT);
    button.get<Button>()->addClickHandler([this] { endQuest(QuestEndState::ERROR); });
    buttons_.push_back(&button);
}

void MQR::chooseAnswer(const Answer& answer) {
    if (isActionForbidden()) {
        return;
    }
    descriptionText_->text += makeAnswerText(answer.text);
    MessageControl::hideMessageBox();
    passedAnswers_.push_back(answer.id);
    answer.action(currentItems_);
}

void MQR::clearButtons() {
    for (Element* button : buttons_) {
        button->destroy();
    }
    buttons_.clear();
}

void MQR::updatePanelGraphics() {
    // The style controls may ask before this reader has set itself up.
    if (buttonsScroll_ == nullptr) {
        return;
    }
    buttonsScroll_->scrollToTop();
    clearButtons();
    if (lastLoadedStep_ == nullptr) {
        return;
    }
    createAnswerButtons(*lastLoadedStep_);
    if (buttons_.empty()) {
        addErrorButton();
    }
    updateItemsList();
}

// --- Items --------------------------------------------------------------------------

const ItemObj* MQR::getItemFromDescription(std::string_view name) const {
    const auto found = std::find_if(
        itemsDescriptions_.begin(), itemsDescriptions_.end(),
        [name](const ItemObj& item) { return TextUtil::equalsIgnoreCase(item.name, name); });
    if (found == itemsDescriptions_.end()) {
        SimpleLogger::Log(LogType::ERRORS,
                          "Not found description for item with name: " + std::string(name));
        return nullptr;
    }
    return &*found;
}

std::vector<std::string> MQR::itemLines() const {
    std::vector<std::string> lines;
    for (const ChangedItemObj& item : currentItems_) {
        const ItemObj* description = getItemFromDescription(item.name);
        if (description == nullptr || description->isHidden()) {
            continue;
        }
        std::string line = item.name + " ";
        if (!description->isSingular()) {
            line += std::to_string(item.number) + " " + description->text.value_or(std::string());
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void MQR::updateItemsList() {
    const std::vector<std::string> lines = itemLines();
    QuestItemControl::updateItemsToShow(lines);
}

// --- Pages --------------------------------------------------------------------------

bool MQR::isOnFirstStepOfRun() const {
    return lastLoadedStep_ != nullptr && !passedSteps_.empty() &&
           passedSteps_.front() == lastLoadedStep_->id;
}

void MQR::switchTextPage(bool toNext) {
    Text& text = *descriptionText_;
    if (toNext) {
        if (text.shownPage < text.pageCount) {
            playPageSound();
            ++text.shownPage;
        }
    } else if (text.shownPage != 1) {
        playPageSound();
        --text.shownPage;
    } else if (!insideEyeVision() && lastLoadedStep_ != nullptr && !isOnFirstStepOfRun() &&
               !isPlayerInHistory_) {
        playPageSound();
        const int pagesBefore = text.pageCount;
        text.text = makeTextHistory(passedSteps_, passedAnswers_);
        // The page where the step on screen begins: the last page of the text before it.
        pendingPage_ = [pagesBefore](Text& laidOut) {
            const int pagesAfter = laidOut.pageCount;
            laidOut.shownPage = pagesAfter == 1 ? 1 : std::max(1, pagesAfter - pagesBefore);
        };
        isPlayerInHistory_ = true;
    }
    refreshPageButtons();
}

std::string MQR::makeTextHistory(std::span<const std::int32_t> steps,
                                 std::span<const std::int32_t> answers) const {
    std::string history;
    try {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const MiniStep* step = nullptr;
            try {
                step = &quest_->getStep(steps[i]);
            } catch (const GameError&) {
                continue;  // a step the quest lacks is left out
            }
            history += HelpingUtil::addTabulatingAndRemoveEmptyFromEnd(
                replaceNickOccurrences(step->_description));
            if (i < answers.size()) {
                history += makeAnswerText(step->getAnswerTextById(answers[i]));
            }
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during making step history for quest " + questName_, failure);
    }
    return history;
}

MQR::PageData MQR::getCurrentTextPageData() {
    if (descriptionText_ == nullptr) {
        return PageData{};
    }
    return PageData{descriptionText_->pageCount, descriptionText_->shownPage};
}

void MQR::updateTextComponentAfterResize(std::optional<PageData> before, bool roundUp) {
    if (before && before->pageCount > 0) {
        const PageData old = *before;
        pendingPage_ = [old, roundUp](Text& text) {
            const double share = static_cast<double>(text.pageCount) /
                                 static_cast<double>(old.pageCount) *
                                 static_cast<double>(old.activePageNumber);
            const double page = roundUp ? std::ceil(share) : std::floor(share);
            text.shownPage = std::clamp(static_cast<int>(page), 1, std::max(1, text.pageCount));
        };
    }
    refreshPageButtons();
}

void MQR::applyPendingPage() {
    if (!pendingPage_ || descriptionText_ == nullptr) {
        return;
    }
    const PendingPage choose = std::move(pendingPage_);
    pendingPage_ = nullptr;
    choose(*descriptionText_);
    // The buttons follow the page chosen now, whenever the refresh routine runs.
    applyPageButtons();
}

void MQR::refreshPageButtons() {
    routines().start(pageButtonsRoutine());
}

Routine MQR::pageButtonsRoutine() {
    // The text is laid out at the end of this frame; its pages are counted by the next.
    co_await nextFrame();
    applyPageButtons();
}

void MQR::applyPageButtons() {
    if (descriptionText_ == nullptr || prevPageButton_ == nullptr || nextPageButton_ == nullptr) {
        return;
    }
    Text& text = *descriptionText_;
    if (text.shownPage > text.pageCount) {
        text.shownPage = text.pageCount;
    }
    prevPageButton_->interactable =
        text.shownPage != 1 || (!insideEyeVision() && !isOnFirstStepOfRun() && !isPlayerInHistory_);
    nextPageButton_->interactable = text.shownPage != text.pageCount && text.pageCount > 1;
}

// --- Ending and saving --------------------------------------------------------------

void MQR::endQuest(QuestEndState result) {
    revertProgressFromEyeVisionStep();
    std::vector<ChangedItemObj> handedBack;
    if (result == QuestEndState::PASSED) {
        for (const ItemObj& description : itemsDescriptions_) {
            if (!description.isShare()) {
                continue;
            }
            const auto held = std::find_if(currentItems_.begin(), currentItems_.end(),
                                           [&description](const ChangedItemObj& item) {
                                               return item.name == description.name;
                                           });
            if (held != currentItems_.end()) {
                handedBack.push_back(*held);
            }
        }
    } else if (result == QuestEndState::PAUSED) {
        handedBack = currentItems_;
    }
    // Copies: the hand-over closes this scene, and the lists with it.
    const std::vector<ItemObj> descriptions = itemsDescriptions_;
    const std::vector<std::int32_t> steps = passedSteps_;
    const std::vector<std::int32_t> answers = passedAnswers_;
    const std::optional<QuestForkPoint> bookmark = bookmark_;
    QuestDataControl::endQuest(result, descriptions, handedBack, steps, answers, bookmark);
}

void MQR::showContinueQuestOffer(bool success) {
    if (success) {
        endQuest(QuestEndState::PASSED);
        return;
    }
    if (!forkPoint_) {
        endQuest(QuestEndState::FAILED);
        return;
    }
    const std::int32_t cost = continuationCost();
    // The offer's answers may come after this screen is gone (an ad over a closed reader).
    const std::weak_ptr<const int> life = lifeToken();
    auto whileAlive = [this, life](auto action) {
        return [this, life, action] {
            if (!life.expired() && !isBehaviourDestroyed()) {
                action(*this);
            }
        };
    };
    auto endFailed = whileAlive([](MQR& reader) { reader.endQuest(QuestEndState::FAILED); });
    if (GameControl::getValue(ValueTypeEnum::MONEY) >= cost) {
        MessageControl::showDialog(OFFER_TITLE, offerEssenceText(cost), OFFER_ESSENCE_YES, OFFER_NO,
                                   whileAlive([cost](MQR& reader) {
                                       reader.loadForkPointWithPrice(cost, reader.forkPoint_);
                                   }),
                                   endFailed, DialogBoxImageEnum::MONEY, MessageAlignment::CENTER);
        return;
    }
    if (cost > Settings::AD_COST_LIMIT || !AdsControl::isRewardedAdReady()) {
        if (AdsControl::isTimeForShowPromo(PlacementEnum::NotEnoughMoneyOnFork)) {
            // A promotion that finishes or is skipped leaves the end step on screen; its
            // answer offers again.
            AdsControl::showPartnerIapPromo(PlacementEnum::NotEnoughMoneyOnFork, endFailed);
        } else {
            endQuest(QuestEndState::FAILED);
        }
        return;
    }
    auto watched =
        whileAlive([](MQR& reader) { reader.loadForkPointWithPrice(0, reader.forkPoint_); });
    auto adFailed = whileAlive([endFailed](MQR&) {
        MessageControl::showMessageBox(AD_FAILED_TITLE, AD_FAILED_TEXT, endFailed);
    });
    MessageControl::showDialog(
        OFFER_TITLE, OFFER_AD_TEXT, OFFER_AD_YES, OFFER_NO,
        [adFailed, watched] { AdsControl::showRewardedAds(adFailed, watched, true); }, endFailed,
        DialogBoxImageEnum::TIME, MessageAlignment::CENTER);
}

std::int32_t MQR::continuationCost() const {
    constexpr std::int32_t PASSED_QUEST_COST = 2;
    try {
        const Quest* quest = GameControl::getQuestByName(questName_);
        if (quest == nullptr) {
            throw GameError("The quest " + questName_ + " is not in the catalogue");
        }
        if (quest->getIsPassed() || !forkPoint_) {
            return PASSED_QUEST_COST;
        }
        const auto steps = static_cast<std::int32_t>(forkPoint_->passedStepIds().size());
        return std::min(steps, Settings::LOAD_LAST_FORK_COST_LIMIT);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during determining cost", failure);
        return PASSED_QUEST_COST;
    }
}

std::string MQR::offerEssenceText(std::int32_t cost) {
    return "Это проигрышная концовка. Вы хотите продолжить квест с последней развилки за "
           "<color=#22179e><b>" +
           std::to_string(cost) + "</b></color> эссенци" +
           HelpingUtil::getCorrectPostfix(cost, "ю", "и", "й") +
           "? (Внимание! Возврат к последней развилке не гарантирует наличие успешного исхода!)";
}

void MQR::callbackOnCompletePurchase(std::int32_t amount) {
    GameControl::addMoney(amount, true, PURCHASE_CONTEXT, questName_, std::nullopt);
    showContinueQuestOffer(false);
}

void MQR::forceQuestProgressSave() {
    revertProgressFromEyeVisionStep();
    QuestDataControl::forceQuestProgressSave(currentItems_, passedSteps_, passedAnswers_,
                                             bookmark_);
}

// --- Error report -------------------------------------------------------------------

void MQR::sendErrorMessage() {
    if (lastLoadedStep_ == nullptr || lastLoadedStep_->id == lastSendedStepId_) {
        MessageControl::showToastMessage(ALREADY_REPORTED_TOAST);
        return;
    }
    MessageControl::showDialog(
        REPORT_TITLE, REPORT_TEXT, REPORT_YES, REPORT_NO,
        [this] {
            if (lastLoadedStep_ == nullptr) {
                return;
            }
            const std::int32_t stepId = lastLoadedStep_->id;
            ReaderEvents::send(EventEnum::user_error_report,
                               EventParameters{{"questName", questName_},
                                               {"step_history", std::to_string(stepId)}});
            lastSendedStepId_ = stepId;
            MessageControl::showToastMessage(REPORT_SENT_TOAST);
        },
        {}, DialogBoxImageEnum::EMPTY, MessageAlignment::CENTER);
}

// --- Bookmarks, eyes and fork points ------------------------------------------------

QuestForkPoint MQR::makeProgressPoint() const {
    return QuestForkPoint::capture(passedSteps_, passedAnswers_, currentItems_);
}

void MQR::loadForkPointWithPrice(std::int32_t cost, std::optional<QuestForkPoint> point) {
    // Taken by value: the point may be this screen's own fork point, which showing the step
    // replaces.
    if (!point) {
        return;
    }
    try {
        std::vector<std::int32_t> steps = point->passedStepIds();
        if (steps.empty()) {
            throw GameError("The point of quest " + questName_ +
                            " has no passed steps: " + point->toString());
        }
        const std::int32_t stepToShow = steps.back();
        steps.pop_back();
        const MiniStep& step = quest_->getStep(stepToShow);
        currentItems_ = point->items.value_or(std::vector<ChangedItemObj>{});
        passedSteps_ = std::move(steps);
        passedAnswers_ = point->passedAnswerIds();
        descriptionText_->text.clear();
        updatePanel(step);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during loading a fork point of quest " + questName_, failure);
        return;
    }
    if (cost != 0) {
        GameControl::addMoney(-cost, false, LOAD_LAST_FORK_CONTEXT, questName_, std::nullopt);
        ReaderEvents::send(
            EventEnum::load_last_fork,
            EventParameters{{"questName", questName_}, {"money", std::to_string(cost)}});
    }
}

void MQR::updateBookmarksAmount() {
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

void MQR::showGoldCounter(std::string_view pictureName, std::string_view goldPrefab,
                          Text* counterText) {
    if (counterText != nullptr) {
        counterText->element().setActive(false);
    }
    Element* picture = element().findIncludingInactive(pictureName);
    ErrorUtil::isNotNull(picture,
                         std::string(pictureName) + " not found below " + element().name());
    // The plain picture goes with the first refresh; later refreshes find the gold one there.
    if (picture->get<Image>() != nullptr) {
        picture->remove<Image>();
        ObjectCreateUtil::simplePrefabInstantiate(goldPrefab, picture, true);
    }
}

void MQR::updateBookmarkImageColor() {
    try {
        if (!bookmark_ || smallBookmarkImage_ == nullptr || lastLoadedStep_ == nullptr) {
            return;
        }
        const std::vector<std::int32_t> steps = bookmark_->passedStepIds();
        const bool here = !steps.empty() && steps.back() == lastLoadedStep_->id;
        smallBookmarkImage_->color =
            here ? Color{0.0F, 1.0F, 0.0F, 1.0F} : Color{1.0F, 1.0F, 1.0F, 1.0F};
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during updating bookmarks image color", failure);
    }
}

void MQR::bookmarkAreaClicked() {
    try {
        Element* settings = SceneManager::current().find(SETTINGS_PANEL);
        ErrorUtil::isNotNull(settings, std::string(SETTINGS_PANEL) + " not found");
        Animator* animator = settings->get<Animator>();
        ErrorUtil::isNotNull(animator, std::string(SETTINGS_PANEL) + " has no animator");
        animator->setBool(SETTINGS_FLAG, true);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing the quest settings panel", failure);
    }
    if (insideEyeVision()) {
        MessageControl::showToastMessage(BOOKMARK_IN_PREVIEW_TOAST);
        return;
    }
    if (bookmark_ && lastLoadedStep_ != nullptr) {
        std::vector<std::int32_t> steps;
        try {
            steps = bookmark_->passedStepIds();
        } catch (const std::exception& failure) {
            SimpleLogger::Error("Error during reading the bookmark of quest " + questName_,
                                failure);
        }
        if (!steps.empty() && steps.back() == lastLoadedStep_->id) {
            MessageControl::showToastMessage(BOOKMARK_ALREADY_HERE_TOAST);
            return;
        }
    }
    const bool outOfBookmarks = GameControl::getValue(ValueTypeEnum::BOOKMARKS) <= 0 &&
                                !PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_BOOKMARK);
    if (bookmark_ && !outOfBookmarks) {
        MessageControl::showDialog(
            "Новая закладка",
            "Можно иметь лишь 1 закладку в квесте. Вы уверены, что хотите поставить здесь новую "
            "закладку, удалив старую?",
            "Да", "Отмена", [this] { placeBookmark(); }, {}, DialogBoxImageEnum::BOOKMARK);
    } else if (outOfBookmarks &&
               GameControl::getValue(ValueTypeEnum::MONEY) < Settings::COST_2_BOOKMARKS) {
        MessageControl::showDialog(
            "Покупка эссенции",
            "У вас нет закладок в данный момент. Вы хотите приобрести " +
                std::to_string(Settings::MIN_BUY_ESSENCE_AMOUNT) +
                " эссенций, чтобы потом получить закладки?",
            "Да", "Нет", [this] { purchaseEssence(PurchaseItems::money1); }, {},
            DialogBoxImageEnum::EMPTY);
    } else if (outOfBookmarks) {
        MessageControl::showDialog(
            "Новая закладка",
            "У вас нет закладок в данный момент. Вы хотите купить 2 закладки за " +
                std::to_string(Settings::COST_2_BOOKMARKS) + " эссенци" +
                HelpingUtil::getCorrectPostfix(Settings::COST_2_BOOKMARKS, "ю", "и", "й") + "?",
            "Да", "Нет", [this] { buyTwoBookmarks(); }, {}, DialogBoxImageEnum::MONEY);
    } else {
        MessageControl::showDialog(
            "Новая закладка",
            "Оставьте закладку на этом шаге и, если проиграете, то сможете вернуться сразу к "
            "этому месту! Вы хотите оставить здесь закладку?",
            "Да", "Нет", [this] { placeBookmark(); }, {}, DialogBoxImageEnum::BOOKMARK);
    }
}

void MQR::buyTwoBookmarks() {
    const std::string transaction = transactionIdNow();
    GameControl::addBookmark(2, BOOKMARK_BUY_CONTEXT, questName_, transaction,
                             AcquisitionType::Soft);
    GameControl::addMoney(-Settings::COST_2_BOOKMARKS, true, BOOKMARK_BUY_CONTEXT, questName_,
                          transaction);
    updateBookmarksAmount();
    MessageControl::showToastMessage("Вы купили " + std::to_string(2) + " закладки!");
}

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
        parameters.set("message", std::to_string(GameControl::getValue(ValueTypeEnum::BOOKMARKS)));
    }
    ReaderEvents::send(EventEnum::bookmark_used, parameters);
}

bool MQR::isFinalStep() const {
    return lastLoadedStep_ != nullptr && lastLoadedStep_->answers.size() == 1 &&
           lastLoadedStep_->answers.front().text == MiniQuestCatalog::getEndStepText();
}

void MQR::tryToUseEyeItemOnAnswer(std::int32_t answerId) {
    if (isFinalStep()) {
        MessageControl::showToastMessage(EYE_ON_FINAL_STEP_TOAST);
        return;
    }
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE)) {
        useEyeOnAnswer(answerId);
        return;
    }
    const std::int32_t eyes = GameControl::getValue(ValueTypeEnum::EYES);
    if (eyes <= 0 && GameControl::getValue(ValueTypeEnum::MONEY) < Settings::COST_3_EYES) {
        MessageControl::showDialog(
            "Покупка эссенции",
            "У вас нет Всевидящего Ока в данный момент. Вы хотите купить приобрести " +
                std::to_string(Settings::MIN_BUY_ESSENCE_FOR_EYES) +
                " эссенций, чтобы потом получить Всевидящее Око?",
            "Да", "Нет", [this] { purchaseEssence(PurchaseItems::money2); }, {},
            DialogBoxImageEnum::EMPTY);
    } else if (eyes <= 0) {
        MessageControl::showDialog(
            "Око не открывается",
            "У вас закончилось всевидящее око, Вы хотите приобрести " + std::to_string(3) + " за " +
                std::to_string(Settings::COST_3_EYES) + " эссенци" +
                HelpingUtil::getCorrectPostfix(Settings::COST_3_EYES, "ю", "и", "й") + "?",
            "Да", "Нет", [this] { buyThreeEyes(); }, {}, DialogBoxImageEnum::EMPTY);
    } else {
        MessageControl::showDialog(
            "Узнать будущее",
            "Вы хотите использовать 1 всевидящее око, чтобы узнать что вас ждет при данном "
            "выборе?",
            "Да", "Нет",
            [this, answerId] {
                useEyeOnAnswer(answerId);
                GameControl::addEyes(-1, USE_IN_QUEST_CONTEXT, questName_, std::nullopt,
                                     AcquisitionType::Soft);
                updateEyesUi();
            },
            {}, DialogBoxImageEnum::EYE);
    }
}

void MQR::buyThreeEyes() {
    const std::string transaction = transactionIdNow();
    GameControl::addEyes(3, EYES_BUY_CONTEXT, questName_, transaction, AcquisitionType::Soft);
    GameControl::addMoney(-Settings::COST_3_EYES, true, EYES_BUY_CONTEXT, questName_, transaction);
    updateEyesUi();
    MessageControl::showToastMessage("Вы купили 3 всевидящих ока!");
}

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
    ReaderEvents::send(EventEnum::eye_used, parameters);

    const auto answer =
        std::find_if(lastLoadedStep_->answers.begin(), lastLoadedStep_->answers.end(),
                     [answerId](const Answer& candidate) { return candidate.id == answerId; });
    if (answer == lastLoadedStep_->answers.end()) {
        SimpleLogger::Error("The step " + std::to_string(lastLoadedStep_->id) + " of quest " +
                            questName_ + " has no answer " + std::to_string(answerId) +
                            " to preview");
        return;
    }
    currentProgress_ = makeProgressPoint();
    state().insideEyeVision = true;
    answer->action(currentItems_);
}

void MQR::addEyeBackButton() {
    Element& button = createButton(EYE_BACK_BUTTON_TEXT);
    button.get<Button>()->addClickHandler([this] { revertProgressFromEyeVisionStep(); });
    if (Element* eye = button.findChild("EyeImage"); eye != nullptr) {
        if (Button* eyeButton = eye->get<Button>(); eyeButton != nullptr) {
            eyeButton->addClickHandler([] { MessageControl::showToastMessage(EYE_BACK_TOAST); });
        }
    }
    buttons_.push_back(&button);
}

void MQR::revertProgressFromEyeVisionStep() {
    if (!insideEyeVision()) {
        return;
    }
    state().insideEyeVision = false;
    loadForkPointWithPrice(0, currentProgress_);
}

void MQR::bookmarksClick() {
    MessageControl::showToastMessage(BOOKMARKS_TIP);
}

void MQR::eyesClick() {
    MessageControl::showToastMessage(EYES_TIP);
}

void MQR::onPurchaseComplete(std::int32_t amount) {
    GameControl::addMoney(amount, true, PURCHASE_CONTEXT, questName_, std::nullopt);
    MessageControl::showToastMessage("Вы купили " + std::to_string(amount) + " эссенций!");
}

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

std::string MQR::shownStepId() const {
    return lastLoadedStep_ != nullptr ? std::to_string(lastLoadedStep_->id) : std::string();
}

// --- Helpers ------------------------------------------------------------------------

std::string MQR::makeAnswerText(std::string_view text) {
    return "\n\n<color=#3b5998>-> " + std::string(text) + "</color>\n\n";
}

std::string MQR::replaceNickOccurrences(const std::optional<std::string>& text) const {
    if (!text) {
        return {};
    }
    return TextUtil::replaceAll(*text, PLAYER_NICK_REPLACEMENT, playeNickName_);
}

void MQR::showInQuestAd() const {
    const SettingsRunningValues& running = Settings::running();
    if (running.IN_QUEST_ADS_ENABLED && !running.adBlocked) {
        AdsControl::showAd(PlacementEnum::skipableAd, questName_, "");
    }
}

int MQR::questStyle() {
    return PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE);
}

void MQR::playPageSound() {
    // The page sound belongs to the game's sounds, which do not exist yet.
}

}  // namespace inkvale
