/*
 * Runs the quest screen: it loads the quest and saved progress, shows one step at a time with its
 * answers, pages through the text and hands the results back when the run ends. A chosen answer is
 * recorded and its action run; updatePanel then shows a step and appends it to the passed steps,
 * so the step and answer lists stay paired by index. Page numbers are known only after the text is
 * laid out, so code that changes the text leaves a page chooser behind, which the late-frame
 * callback applies once. Elements must be found and progress loaded before the first step is
 * shown.
 */
#include "MQR.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "QuestItemControl.h"
#include "ReaderStyle.h"
#include "ReaderTexts.h"
#include "catalogue/GameControl.h"
#include "catalogue/PlacementEnum.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "quest_engine/ConditionChecker.h"
#include "quest_engine/ItemWording.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestEngineServices.h"
#include "quest_engine/QuestParametersEnum.h"
#include "quest_engine/ScenarioLookup.h"
#include "quest_handover/QuestDataControl.h"
#include "shop/AdsControl.h"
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
    // Expires with the reader. It has to be tested before `instance` is dereferenced, because the
    // raw pointer alone cannot tell that its object is gone.
    std::weak_ptr<const int> instanceLife;
    bool insideEyeVision = false;
};

ReaderState& state() {
    return Process::current().state<ReaderState>();
}

// Searches depth first, an element before its children. A destroyed element is skipped with
// everything below it, while a destroyed reader on a live element only sends the search on to the
// children.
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

// The root itself counts as a match, and inactive elements are found too. Null means either that
// no element has the name or that the element lacks the component, so callers cannot tell the two
// apart.
template <class T>
T* componentBelow(const Element& root, std::string_view name) {
    Element* found =
        root.name() == name ? const_cast<Element*>(&root) : root.findIncludingInactive(name);
    return found == nullptr ? nullptr : found->get<T>();
}

}  // namespace

MQR::MQR() = default;
MQR::~MQR() = default;

// Returns the cached reader while it lives, and otherwise searches the roots of the open scenes
// and caches the first one found. With no reader anywhere it throws instead of returning null.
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

void MQR::setInsideEyeVision(bool inside) {
    state().insideEyeVision = inside;
}

// --- Start-up -----------------------------------------------------------------------

void MQR::start() {
    findElements();
    loadQuest();
    // Fills the item, step and answer lists that the first step's answer conditions are checked
    // against, so it has to come before runQuest.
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
    // Without a canvas the reader's own height stands in, so the answers area still gets a minimum
    // height.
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
    // Has to be read before runQuest, because the step's text and its answers get the nick put in
    // as they are shown.
    playeNickName_ = PrefsControl::getPlayerPrefString(PrefsEnum::NICK);
    if (questTitle_ != nullptr) {
        questTitle_->text = readingTitle();
    }

    runQuest(stepToShow);

    updateBookmarksAmount();
    updateEyesUi();
    try {
        // A layout without the bookmark area is logged and start-up goes on, so the run stays
        // playable and the loading screen is still hidden at the end.
        Button* area = componentBelow<Button>(element(), BOOKMARK_AREA);
        ErrorUtil::isNotNull(area, std::string(BOOKMARK_AREA) + " not found");
        area->addClickHandler([this] { bookmarkAreaClicked(); });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during setting bookmark panel onclick event", failure);
    }
    // The ribbon over the text offers a bookmark as the bookmark area does.
    if (Button* ribbon = componentBelow<Button>(element(), SMALL_BOOKMARK_AREA);
        ribbon != nullptr) {
        ribbon->addClickHandler([this] { bookmarkAreaClicked(); });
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

// Looks everything up first and checks afterwards. Only the parts the reader cannot work without
// are checked; the title, page indicator, text column group, next-page animator and ending parts
// may stay null, and the code here that uses them tests for that.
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
    questTitle_ = componentBelow<Text>(root, QUEST_TITLE);
    pageIndicator_ = componentBelow<Text>(root, PAGE_INDICATOR);
    textColumnGroup_ = componentBelow<CanvasGroup>(root, TEXT_COLUMN);
    nextPageAnimator_ = componentBelow<Animator>(root, NEXT_PAGE);
    endingHeader_ = root.findIncludingInactive(ENDING_HEADER);
    endingTitle_ = componentBelow<Text>(root, ENDING_TITLE);
    endingEmblem_ = componentBelow<Image>(root, ENDING_EMBLEM);
    endingItems_ = componentBelow<Text>(root, ENDING_ITEMS);
    const std::string where = " not found below " + root.name();
    ErrorUtil::isNotNull(questPanel_, std::string(QUEST_PANEL) + where);
    ErrorUtil::isNotNull(descriptionText_, std::string(DESCRIPTION_TEXT) + " label" + where);
    ErrorUtil::isNotNull(buttonsParent_, std::string(BUTTONS_PARENT) + where);
    ErrorUtil::isNotNull(buttonsScroll_, std::string(BUTTONS_SCROLL) + " scroll area" + where);
    // Answer buttons are created under this content element, not under the scroll area itself.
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

// Takes the quest's name from the hand-over and looks it up in the catalogue. The quest stays the
// catalogue's and is only pointed to, while the item descriptions are copied; a quest without
// descriptions leaves that list empty.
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

// Takes over the saved run and returns the step to show. Passed steps 0, 4, 7 give back 7 and
// leave 0, 4; updatePanel then appends 7, so the list ends up as it was saved. An empty list, as
// for a new run, starts at step 0.
std::int32_t MQR::getStartStepAndLoadProgress() {
    try {
        bookmark_ = QuestDataControl::getQuestBookmark();
        currentItems_ = QuestDataControl::getItemListCopy();
        // A snapshot for the ending screen, which compares it with the items held by then. It is
        // taken anew each time the reader opens, so in a continued run the changes count from the
        // continuation.
        startItems_ = currentItems_;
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

void MQR::update() {
    // Nothing to do unless a fade is running; startTurnFade sets the time left that this counts
    // down.
    if (turnFadeLeft_ <= 0.0F || textColumnGroup_ == nullptr) {
        return;
    }
    // Held at zero so that a long frame cannot push the alpha past full. Halfway through the time
    // `done` is 0.5, which puts the alpha midway between TURN_FADE_FROM and 1.
    turnFadeLeft_ =
        std::max(0.0F, turnFadeLeft_ - static_cast<float>(GameLoop::current().deltaTime()));
    const float done = 1.0F - turnFadeLeft_ / TURN_FADE_SECONDS;
    textColumnGroup_->setAlpha(TURN_FADE_FROM + (1.0F - TURN_FADE_FROM) * done);
}

// Dims the text at once, not at the next update, so the new page does not flash at full strength
// first. A call during a running fade starts it over.
void MQR::startTurnFade() {
    if (textColumnGroup_ == nullptr) {
        return;
    }
    turnFadeLeft_ = TURN_FADE_SECONDS;
    textColumnGroup_->setAlpha(TURN_FADE_FROM);
}

// Builds the title from the quest's place in its scenario's list, counted from 1: the third quest
// gets the chapter prefix, "3", the separator and its name. When there is no lookup, the quest is
// not in the list or a call throws, the bare quest name is used.
std::string MQR::readingTitle() const {
    try {
        if (quest_ != nullptr && QuestEngineServices::hasScenarioLookup()) {
            const std::string scenario =
                QuestEngineServices::scenarioLookup().getScenarioName(questName_);
            const MiniQuestCatalog::QuestList& quests =
                MiniQuestCatalog::instance().getQuests(scenario);
            for (std::size_t i = 0; i < quests.size(); ++i) {
                // Compares addresses, which works because quest_ points at the catalogue's own
                // object.
                if (quests[i].get() == quest_) {
                    return std::string(ReaderTexts::CHAPTER_PREFIX) + std::to_string(i + 1) +
                           std::string(ReaderTexts::CHAPTER_SEPARATOR) + questName_;
                }
            }
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::INFO,
                          "No chapter number for quest " + questName_ + ": " + failure.what());
    }
    return questName_;
}

void MQR::fixedUpdate() {
    // Counts down the click throttle that updatePanel sets with each step shown outside a preview.
    if (timeToAllowClick_ > 0.0F) {
        timeToAllowClick_ -= static_cast<float>(GameLoop::FIXED_DELTA_TIME);
    }
}

void MQR::onDestroy() {
    // The late-frame callback captures this reader, so it must be removed before the reader goes.
    // The loop is checked first because it may already be gone.
    if (lateFrame_ != 0 && GameLoop::exists()) {
        GameLoop::current().remove(lateFrame_);
        lateFrame_ = 0;
    }
    runningReaderBinding_.reset();
    readerBinding_.reset();
    ReaderState& s = state();
    // Another reader may have been cached by now, and its entry must be left alone.
    if (s.instance == this) {
        s.instance = nullptr;
    }
}

// --- Showing steps ------------------------------------------------------------------

void MQR::runQuest(std::int32_t stepId) {
    questPanel_->setActive(true);
    // Set before updatePanel, which creates the buttons with this height. An area 600 high with
    // room for four buttons, for instance, would give each of them 150.
    buttonHeight_ = buttonsParent_->localRect().height / BUTTONS_PER_ANSWERS_AREA;
    // The answers fill the area's height at least, so the few of a step stand in its
    // middle; more than fit still scroll.
    LayoutElement* content = buttonsContent_->get<LayoutElement>();
    if (content == nullptr) {
        content = &buttonsContent_->add<LayoutElement>();
    }
    content->setMinHeight(buttonsParent_->localRect().height);
    updatePanel(quest_->getStep(stepId));
}

// Puts a step on screen, as the quest opens and as it moves on. The old buttons go first, then the
// text is replaced and the step recorded, and only then are answers created, since their
// conditions look at the passed steps.
void MQR::updatePanel(const MiniStep& step) {
    isPlayerInHistory_ = false;
    buttonsScroll_->scrollToTop();
    clearButtons();

    descriptionText_->text =
        HelpingUtil::addTabulatingAndRemoveEmptyFromEnd(replaceNickOccurrences(step._description));
    descriptionText_->shownPage = 1;
    // Drops the mark that paging back into the history may have left, as it refers to a place in
    // the text just replaced.
    descriptionText_->markByte = std::string::npos;
    // Overwrites a page choice still waiting from the history or a resize, which would otherwise
    // be applied to this step's text.
    pendingPage_ = [](Text& text) { text.shownPage = 1; };

    // Recorded before the answers are created, so a condition that asks about the current step
    // already finds it. Previewed steps are appended as well.
    passedSteps_.push_back(step.id);
    shownStep_ = &step;
    startTurnFade();
    updateEndingLook(step);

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
            // Only a step with a real choice becomes a fork point. A step with a single button
            // leaves the earlier one in place.
            addErrorButton();
        } else if (buttons_.size() > 1) {
            forkPoint_ = makeProgressPoint();
        }
        updateItemsList();
        // Not set in a preview, so error reports and the rebuilding of the answers keep to the
        // step the player stands on.
        lastLoadedStep_ = &step;
        updateBookmarkImageColor();
    }

    showInQuestAd();
    refreshPageButtons();
}

void MQR::createAnswerButtons(const MiniStep& step) {
    for (const Answer& answer : step.answers) {
        // A missing condition is checked as an empty one. Answers that fail get no button at all,
        // so buttons_ may end up shorter than the step's answers, or empty.
        if (!ConditionChecker::checkCondition(answer.condition.value_or(std::string()),
                                              passedSteps_, currentItems_, itemsDescriptions_)) {
            continue;
        }
        Element& button = createButton(replaceNickOccurrences(answer.text));
        // Points into the step's own answer list, not at the loop variable, so the handler can use
        // it after the loop for as long as the quest keeps the step.
        const Answer* chosen = &answer;
        button.get<Button>()->addClickHandler([this, chosen] { chooseAnswer(*chosen); });
        // The eye is optional in the template: without it the answer can still be chosen, just not
        // previewed.
        if (Element* eye = button.findChild("EyeImage"); eye != nullptr) {
            if (Button* eyeButton = eye->get<Button>(); eyeButton != nullptr) {
                const std::int32_t answerId = answer.id;
                eyeButton->addClickHandler([this, answerId] { tryToUseEyeItemOnAnswer(answerId); });
            }
        }
        buttons_.push_back(&button);
    }
}

// Creates one button from the template whose path ends in the player's style number, so style 2
// uses the prefix followed by "2". Throws if the template lacks a button or a label, which is why
// callers use get<Button>() unchecked. The caller has to add the result to buttons_, or
// clearButtons will not remove it.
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

// Gives the player a way out when a step has no available answer; tapping it ends the quest as an
// error.
void MQR::addErrorButton() {
    Element& button = createButton(ReaderTexts::ERROR_BUTTON_TEXT);
    button.get<Button>()->addClickHandler([this] { endQuest(QuestEndState::ERROR); });
    buttons_.push_back(&button);
}

void MQR::chooseAnswer(const Answer& answer) {
    // Tested before anything is recorded, so a refused tap leaves no trace in the text or in the
    // passed answers.
    if (isActionForbidden()) {
        return;
    }
    descriptionText_->text += makeAnswerText(answer.text);
    MessageControl::hideMessageBox();
    // Recorded before the action runs, because the action may already show the next step. The
    // answer then has the same index as the step it was given on, which is what historyText relies
    // on.
    passedAnswers_.push_back(answer.id);
    answer.action(currentItems_);
}

// Empties the list together with the elements, so no pointer to a destroyed button stays behind.
void MQR::clearButtons() {
    for (Element* button : buttons_) {
        button->destroy();
    }
    buttons_.clear();
}

// Rebuilds the answers and the ending colours in the current style. Unlike updatePanel it records
// no step, sets no fork point and leaves the text and the throttle alone, so a style change does
// not alter the run.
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
    if (shownStep_ != nullptr) {
        updateEndingLook(*shownStep_);
    }
}

// --- Items --------------------------------------------------------------------------

const ItemObj* MQR::getItemFromDescription(std::string_view name) const {
    // Names are matched without regard to case. The result points into itemsDescriptions_ and is
    // good only until that list changes; an unknown name is logged and gives null, which callers
    // must test for.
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

// Lists the held items in the order they are held, leaving out hidden ones and those without a
// description. A countable item "Ink" with number 3 and text "drops" becomes "Ink 3 drops"; a
// singular one shows just its name and a trailing space.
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

// --- The look of an ending ----------------------------------------------------------

namespace {

// How many of the described item the list holds (names matched as the items list does).
std::int32_t heldNumber(const std::vector<ChangedItemObj>& items, const ItemObj& description) {
    std::int32_t number = 0;
    for (const ChangedItemObj& item : items) {
        if (TextUtil::equalsIgnoreCase(item.name, description.name)) {
            // Adds up repeated entries: two entries of a countable item with 2 and 3 give 5. For a
            // singular item each entry counts as one, whatever its number says.
            number += description.isSingular() ? 1 : item.number;
        }
    }
    return number;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) {
            out += ReaderTexts::ENDING_LIST_SEPARATOR;
        }
        out += part;
    }
    return out;
}

}  // namespace

// Goes through the descriptions and not the held items, because an item lost completely is no
// longer in currentItems_. Held 5 at the start and 2 now, an item is listed as lost with a count
// of 3; unchanged and hidden ones are left out.
std::string MQR::endingItemsText() const {
    std::vector<std::string> gained;
    std::vector<std::string> lost;
    for (const ItemObj& description : itemsDescriptions_) {
        if (description.isHidden()) {
            continue;
        }
        const std::int32_t before = heldNumber(startItems_, description);
        const std::int32_t now = heldNumber(currentItems_, description);
        if (before == now) {
            continue;
        }
        // The count is the size of the change, always positive here; whether it was a gain or a
        // loss shows in the list the phrase goes to.
        std::string phrase =
            description.isSingular()
                ? description.name
                : ItemWording::count(description, now > before ? now - before : before - now);
        (now > before ? gained : lost).push_back(std::move(phrase));
    }
    if (gained.empty() && lost.empty()) {
        return std::string(ReaderTexts::ENDING_NOTHING_CHANGED);
    }
    std::string text;
    if (!gained.empty()) {
        text += std::string(ReaderTexts::ENDING_GAINED) + joined(gained);
    }
    if (!lost.empty()) {
        // The line break is needed only when a line of gains stands before the losses.
        text += (text.empty() ? "" : "\n") + std::string(ReaderTexts::ENDING_LOST) + joined(lost);
    }
    return text;
}

void MQR::updateEndingLook(const MiniStep& step) {
    const bool ending = step.ending != MiniStep::Ending::None;
    // Set for every step, not just for endings, so that a step shown after an ending hides these
    // parts again.
    if (endingHeader_ != nullptr) {
        endingHeader_->setActive(ending);
    }
    if (endingItems_ != nullptr) {
        endingItems_->element().setActive(ending);
    }
    if (!ending) {
        return;
    }
    const bool success = step.ending == MiniStep::Ending::Success;
    // The number comes from the preferences, so it is brought into range first: anything at or
    // above STYLE_COUNT uses the last style, anything too low the default.
    const ReaderStyle& style = ReaderStyle::byNumber(
        std::clamp(questStyle(), ReaderStyle::DEFAULT_STYLE, ReaderStyle::STYLE_COUNT - 1));
    if (endingTitle_ != nullptr) {
        endingTitle_->text = std::string(success ? ReaderTexts::ENDING_SUCCESS_TITLE
                                                 : ReaderTexts::ENDING_FAILURE_TITLE);
        endingTitle_->color =
            HelpingUtil::hexToColor(success ? style.endingSuccessColor : style.endingFailureColor);
    }
    if (endingEmblem_ != nullptr) {
        endingEmblem_->sprite =
            std::string(success ? ENDING_SUCCESS_EMBLEM : ENDING_FAILURE_EMBLEM);
    }
    if (endingItems_ != nullptr) {
        endingItems_->text = endingItemsText();
        endingItems_->color = HelpingUtil::hexToColor(style.endingItemsColor);
    }
}

// --- Pages --------------------------------------------------------------------------

bool MQR::isOnFirstStepOfRun() const {
    // On the run's opening step there is nothing earlier to page back to. Both tests in front
    // matter: no step may have been shown yet, and front() needs a list that is not empty.
    return lastLoadedStep_ != nullptr && !passedSteps_.empty() &&
           passedSteps_.front() == lastLoadedStep_->id;
}

// Moves one page on or back. Going back from page 1 swaps the step's text for the whole history of
// the run, once per step: isPlayerInHistory_ then blocks it until updatePanel shows a step again.
// Requests that lead nowhere, such as next on the last page, change no page and make no sound.
void MQR::switchTextPage(bool toNext) {
    Text& text = *descriptionText_;
    if (toNext) {
        if (text.shownPage < text.pageCount) {
            playPageSound();
            ++text.shownPage;
            startTurnFade();
        }
    } else if (text.shownPage != 1) {
        playPageSound();
        --text.shownPage;
        startTurnFade();
    } else if (!insideEyeVision() && lastLoadedStep_ != nullptr && !isOnFirstStepOfRun() &&
               !isPlayerInHistory_) {
        playPageSound();
        std::size_t stepStart = std::string::npos;
        text.text = historyText(passedSteps_, passedAnswers_, &stepStart);
        // The page on which the text before the step on screen ends (its last chosen
        // answer), found by the text pass. Counting back the step's own pages from the end
        // would miss that page whenever the step, starting mid-page, fits the same number
        // of pages in the history as alone.
        text.markByte = stepStart;
        // Has to wait for the layout, since neither the history's page count nor the page of the
        // mark is known yet.
        pendingPage_ = [](Text& laidOut) {
            laidOut.shownPage = laidOut.pageCount == 1 ? 1 : laidOut.markPage;
        };
        isPlayerInHistory_ = true;
        startTurnFade();
    }
    refreshPageButtons();
}

std::string MQR::makeTextHistory(std::span<const std::int32_t> steps,
                                 std::span<const std::int32_t> answers) const {
    return historyText(steps, answers, nullptr);
}

// Joins the passed steps and the answers given on them, paired by index. Steps 0, 4, 7 with
// answers 1, 2 give text 0, answer 1, text 4, answer 2, text 7, and `lastStepStart` is the byte
// offset where text 7 begins. The last step normally has no answer yet.
std::string MQR::historyText(std::span<const std::int32_t> steps,
                             std::span<const std::int32_t> answers,
                             std::size_t* lastStepStart) const {
    std::string history;
    try {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const MiniStep* step = nullptr;
            // Catches just the missing step, so the rest of the history is still built. Any other
            // exception reaches the outer handler, which logs it and keeps what has been joined so
            // far.
            try {
                step = &quest_->getStep(steps[i]);
            } catch (const GameError&) {
                continue;  // a step the quest lacks is left out
            }
            // Not reached when the last step is missing from the quest; the caller's value then
            // stays as it was, so it should be set beforehand.
            if (lastStepStart != nullptr && i + 1 == steps.size()) {
                *lastStepStart = history.size();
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

// The pair serves as `before` for updateTextComponentAfterResize, so it has to be taken while the
// old layout still stands.
MQR::PageData MQR::getCurrentTextPageData() {
    if (descriptionText_ == nullptr) {
        return PageData{};
    }
    return PageData{descriptionText_->pageCount, descriptionText_->shownPage};
}

void MQR::updateTextComponentAfterResize(std::optional<PageData> before, bool roundUp) {
    // Without earlier data, or with a page count of zero that could not be divided by, the shown
    // page is kept and only the buttons are refreshed.
    if (before && before->pageCount > 0) {
        const PageData old = *before;
        pendingPage_ = [old, roundUp](Text& text) {
            // Keeps the reader at about the same place in the text. Page 3 of 4 becomes 6 / 4 * 3
            // = 4.5 when the text now takes 6 pages, so page 5 rounded up and page 4 rounded down.
            const double share = static_cast<double>(text.pageCount) /
                                 static_cast<double>(old.pageCount) *
                                 static_cast<double>(old.activePageNumber);
            const double page = roundUp ? std::ceil(share) : std::floor(share);
            // Rounding down can give 0, as for page 1 of 4 when only 2 pages are left (0.5), so
            // the result is kept between 1 and the last page.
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
    // Moving from it does not promise to leave it empty, and a leftover would choose the page
    // again in the next late frame. Clearing it before the call also keeps a choice that is set
    // during the call.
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

// Brings the buttons, the indicator and the animator in line with the shown page. It depends on a
// current page count, so it is called from the late-frame callback or one frame after a change.
void MQR::applyPageButtons() {
    if (descriptionText_ == nullptr || prevPageButton_ == nullptr || nextPageButton_ == nullptr) {
        return;
    }
    Text& text = *descriptionText_;
    // A new layout can have fewer pages than the page last shown.
    if (text.shownPage > text.pageCount) {
        text.shownPage = text.pageCount;
    }
    // On page 1 the button stays usable while there is a history to open: on a later step at page
    // 1 of 3 both buttons work, but on the opening step, in a preview or in the history itself
    // only the next one does.
    prevPageButton_->interactable =
        text.shownPage != 1 || (!insideEyeVision() && !isOnFirstStepOfRun() && !isPlayerInHistory_);
    nextPageButton_->interactable = text.shownPage != text.pageCount && text.pageCount > 1;
    // The reading frame: where the reader is in the text, and a cue while it runs on.
    if (pageIndicator_ != nullptr) {
        pageIndicator_->text = text.pageCount > 1 ? std::to_string(text.shownPage) +
                                                        std::string(ReaderTexts::PAGE_OF) +
                                                        std::to_string(text.pageCount)
                                                  : std::string();
    }
    // Not every style's animator has to know the flag, so it is looked for before it is set.
    if (nextPageAnimator_ != nullptr && nextPageAnimator_->hasParameter(MORE_PAGES_FLAG)) {
        nextPageAnimator_->setBool(MORE_PAGES_FLAG, nextPageButton_->interactable);
    }
}

// --- Ending and saving --------------------------------------------------------------

void MQR::endQuest(QuestEndState result) {
    // Comes before the lists are read, because a preview has appended its step to passedSteps_ and
    // must not be handed over as progress.
    revertProgressFromEyeVisionStep();
    std::vector<ChangedItemObj> handedBack;
    // A passed quest gives back only held items whose description marks them as shared, a paused
    // one gives back everything so that it can be continued, and any other result gives back
    // nothing.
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

void MQR::forceQuestProgressSave() {
    // As in endQuest, the preview is undone before the lists are passed on.
    revertProgressFromEyeVisionStep();
    QuestDataControl::forceQuestProgressSave(currentItems_, passedSteps_, passedAnswers_,
                                             bookmark_);
}

// --- Error report -------------------------------------------------------------------

void MQR::sendErrorMessage() {
    // Only the step reported last is remembered, so a second report is refused while the player
    // stays on it. With no step loaded yet the same message is shown.
    if (lastLoadedStep_ == nullptr || lastLoadedStep_->id == lastSendedStepId_) {
        MessageControl::showToastMessage(ReaderTexts::ALREADY_REPORTED_TOAST);
        return;
    }
    MessageControl::showDialog(
        ReaderTexts::REPORT_TITLE, ReaderTexts::REPORT_TEXT, ReaderTexts::REPORT_YES,
        ReaderTexts::REPORT_NO,
        [this] {
            // Tested again because this runs when the player answers, some time after the dialog
            // was opened. The step is read at that moment as well.
            if (lastLoadedStep_ == nullptr) {
                return;
            }
            const std::int32_t stepId = lastLoadedStep_->id;
            BackendEvents::send(EventEnum::user_error_report,
                                EventParameters{{"questName", questName_},
                                                {"step_history", std::to_string(stepId)}});
            // Set only once the report has gone to the backend events, so answering no leaves the
            // step open for a later report.
            lastSendedStepId_ = stepId;
            MessageControl::showToastMessage(ReaderTexts::REPORT_SENT_TOAST);
        },
        {}, DialogBoxImageEnum::EMPTY, MessageAlignment::CENTER);
}

// --- Helpers ------------------------------------------------------------------------

std::string MQR::makeAnswerText(std::string_view text) {
    // Used both when an answer is chosen and when the history is rebuilt, so it looks the same in
    // each. "Go" becomes a coloured "-> Go" with a blank line before and after it.
    return "\n\n<color=#3b5998>-> " + std::string(text) + "</color>\n\n";
}

std::string MQR::replaceNickOccurrences(const std::optional<std::string>& text) const {
    // A step or answer without text counts as empty, so callers can join the result without a
    // test.
    if (!text) {
        return {};
    }
    return TextUtil::replaceAll(*text, PLAYER_NICK_REPLACEMENT, playeNickName_);
}

void MQR::showInQuestAd() const {
    const SettingsRunningValues& running = Settings::running();
    // Checked anew for every step shown, previews included, so a change of either setting takes
    // effect at the next step.
    if (running.IN_QUEST_ADS_ENABLED && !running.adBlocked) {
        AdsControl::showAd(PlacementEnum::skipableAd, questName_, "");
    }
}

int MQR::questStyle() {
    // Read from the preferences on each call and not kept, so buttons created after a style change
    // already use the new one.
    return PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE);
}

void MQR::playPageSound() {
    // The sound is optional: nothing may be bound, or the bound entry may have no function to
    // call, and page turning works without it.
    if (const PageSound* sound = PageSoundBinding::bound(); sound != nullptr && sound->play) {
        sound->play();
    }
}

}  // namespace inkvale
