/*
 * Runs the start quest on screen, from finding its elements to handing the player back to the main
 * scene. Start-up binds the elements and the quest and shows the first step; a click on an answer
 * then stores what that step collects and runs the answer's action, which comes back to
 * updatePanel with the next step. Passed steps and held items live in the reader and decide which
 * answers appear, while the typed nick and chosen genre live in process state and outlast the
 * scene. Finishing or skipping marks the prequel passed and shows the avatar award; leaving
 * through an unfinished branch does neither.
 */
#include "StartQuestMQR.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <utility>

#include "StartMiniQuestCatalog.h"
#include "StartQuestTextSource.h"
#include "StartQuestTexts.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/analytics/BeaconEventAction.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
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
#include "quest_handover/QuestDataControl.h"
#include "ui/DialogBoxImageEnum.h"
#include "ui/ErrorUtil.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

namespace {

constexpr std::string_view PREQUEL_TUTORIAL = "prequel";
constexpr std::string_view REFUND_CONTEXT = "PreQuestStartRefund";

// What the start quest keeps for the process: the reader found by instance(), the nick
// typed and the genre chosen in the last run.
struct StartReaderState {
    StartQuestMQR* instance = nullptr;
    // Expires with the reader, so instance() can tell that the raw pointer above is stale without
    // touching it.
    std::weak_ptr<const int> instanceLife;
    std::string playerNickName{StartQuestMQR::DEFAULT_NICK};
    // Holds just the genre's value, for example "3" after the elven bow answer, not a whole
    // picture path.
    std::string iconName;
};

StartReaderState& state() {
    return Process::current().state<StartReaderState>();
}

struct Choice {
    std::string_view answer;
    std::string_view value;
};

// The genre answers of the dream on the blank page and the gender answers of the mirror,
// word for word as the story file has them.
constexpr std::array<Choice, 5> GENRES = {{
    {"Мчитесь верхом по прерии", "1"},
    {"Маневрируете на космическом истребителе", "2"},
    {"Натягиваете тетиву эльфийского лука", "3"},
    {"Штурмуете средневековый замок", "4"},
    {"Окровавленный, бежите по мрачному коридору", "5"},
}};
constexpr std::array<Choice, 2> GENDERS = {{
    {"Парня", "1"},
    {"Девушку", "2"},
}};

// Compares the whole text exactly, so a changed letter or space in the story file makes an answer
// unknown here. Null means the answer is not in this table, which is how determinePlayerIcon tells
// genre, gender and other answers apart.
const Choice* choiceOf(std::string_view answer, const auto& table) {
    const auto found = std::find_if(table.begin(), table.end(), [answer](const Choice& choice) {
        return choice.answer == answer;
    });
    return found == table.end() ? nullptr : &*found;
}

// Searches depth first, the element before its children, and stops at the first living reader. A
// destroyed element rules out everything below it, while a destroyed reader on a living element
// still lets the search go on into the children.
StartQuestMQR* findIn(const Element& element) {
    if (element.isDestroyed()) {
        return nullptr;
    }
    StartQuestMQR* found = element.get<StartQuestMQR>();
    if (found != nullptr && found->isBehaviourDestroyed()) {
        found = nullptr;
    }
    for (std::size_t i = 0; found == nullptr && i < element.childCount(); ++i) {
        found = findIn(element.child(i));
    }
    return found;
}

// Gives null both when no element has the name and when the element lacks the component, so one
// check by the caller covers both cases.
template <class T>
T* componentBelow(const Element& root, std::string_view name) {
    Element* found = root.findIncludingInactive(name);
    return found == nullptr ? nullptr : found->get<T>();
}

// The platform's analytics never stop the prequel: a failure is logged.
void reportTutorial(const BeaconEventAction& event) {
    try {
        event.run();
    } catch (const std::exception& failure) {
        SimpleLogger::Log(
            LogType::ERRORS,
            std::string("The prequel's tutorial event was not sent: ") + failure.what());
    }
}

// The binding may be absent and single functions in it may be unset. The helpers below test both
// and stay silent, so the prequel also runs without sound.
const StartQuestMQR::Sounds* sounds() {
    return StartQuestMQR::SoundsBinding::bound();
}

void playDefaultMusic() {
    if (const StartQuestMQR::Sounds* bound = sounds();
        bound != nullptr && bound->playDefaultMusic) {
        bound->playDefaultMusic();
    }
}

// Leaving the prequel before its end, the music moves on to the western's track.
void playLeavingMusic() {
    if (const StartQuestMQR::Sounds* bound = sounds(); bound != nullptr && bound->playMusic) {
        bound->playMusic(StartQuestMQR::SKIP_MUSIC_NAME);
    }
}

void playMightClick() {
    if (const StartQuestMQR::Sounds* bound = sounds(); bound != nullptr && bound->playMightClick) {
        bound->playMightClick();
    }
}

void playPageSlipSound() {
    if (const StartQuestMQR::Sounds* bound = sounds();
        bound != nullptr && bound->playPageSlipSound) {
        bound->playPageSlipSound();
    }
}

// An empty text counts as blank too, since the search then finds nothing. Only space, tab,
// carriage return and line feed are skipped; any other character makes the text a real one.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

StartQuestMQR::StartQuestMQR() = default;
StartQuestMQR::~StartQuestMQR() = default;

StartQuestMQR& StartQuestMQR::instance() {
    StartReaderState& s = state();
    // The life token is tested before the reader is asked anything, because the pointer may
    // already dangle once the token has expired.
    if (s.instance != nullptr && !s.instanceLife.expired() && !s.instance->isBehaviourDestroyed()) {
        return *s.instance;
    }
    // Cleared before the search, so a failed one leaves no stale pointer behind.
    s.instance = nullptr;
    StartQuestMQR* found = nullptr;
    // The walk visits every scene, but once a reader is found the loop condition turns the
    // remaining visits into no-ops.
    SceneManager::current().forEachScene([&found](Scene& scene) {
        for (std::size_t i = 0; found == nullptr && i < scene.rootCount(); ++i) {
            found = findIn(scene.root(i));
        }
    });
    if (found == nullptr) {
        throw GameError("Can't find StartQuestMQR in scene");
    }
    s.instance = found;
    s.instanceLife = found->lifeToken();
    return *found;
}

const std::string& StartQuestMQR::playerNickName() {
    return state().playerNickName;
}

const std::string& StartQuestMQR::iconName() {
    return state().iconName;
}

void StartQuestMQR::savePlayerNick(const std::string& typed) {
    // Only a wholly blank entry becomes the default; otherwise the text is kept as typed,
    // including spaces around it.
    state().playerNickName = isBlank(typed) ? std::string(DEFAULT_NICK) : typed;
}

std::string StartQuestMQR::avatarPath(std::string_view genre, std::string_view gender) {
    // Genre comes before gender: genre "3" and gender "2" give the PLAYER_ICONS prefix followed by
    // "32". Swapping them would name another picture.
    return std::string(PLAYER_ICONS) + std::string(genre) + std::string(gender);
}

std::string StartQuestMQR::nickStepText(std::string_view nick) {
    return std::string(StartQuestTexts::NICK_STEP_BEFORE) + std::string(nick) +
           std::string(StartQuestTexts::NICK_STEP_AFTER);
}

// --- Start-up -----------------------------------------------------------------------

void StartQuestMQR::start() {
    // The essence the player paid to come here, given back if the quest cannot be shown.
    const std::int32_t paid = InterfaceControl::takePrequelCharge();
    try {
        currentItems_.clear();
        passedSteps_.clear();
        findElements();
        // The address stays valid after this scene has gone, because the process keeps the
        // catalogue that owns the quest.
        quest_ = &StartMiniQuestCatalog::instance().getQuest(StartQuestTexts::QUEST_NAME);
        itemsDescriptions_.clear();
        if (const std::vector<ItemObj>* descriptions = quest_->getItemsDescriptions();
            descriptions != nullptr) {
            itemsDescriptions_ = *descriptions;
        }
    } catch (const std::exception& failure) {
        // A visit that cost nothing gets no refund entry. The refund is made before leaving, so it
        // does not depend on the main scene coming back.
        if (paid > 0) {
            GameControl::addMoney(paid, true, REFUND_CONTEXT);
        }
        leaveAfterFailure(failure);
        return;
    }
    descriptionText_->fontSize = TEXT_FONT_SIZE;
    // The quest can be read without its message boxes, so a failure here is logged and start-up
    // goes on.
    try {
        MessageControl::instantiateForNewScene(TScenes::StartQuestScene);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during building the messages of the start quest scene", failure);
    }
    // Must precede runQuest: it switches the skip off, and that has to be settled before answers
    // appear that can switch it on.
    attachPassDialog();
    musicObject_ = element().findIncludingInactive(MUSIC_OBJECT);

    runQuest();

    // Comes after the first step has been built, and a missing camera does not keep the quest from
    // being shown.
    try {
        SceneControl::mainCamera().setActive(false);
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::ERRORS,
                          std::string("No main camera to switch off: ") + failure.what());
    }
    // Hidden only now, so the player does not see the panel while it is still being filled.
    LoadingScreen::hide();
    playDefaultMusic();
}

void StartQuestMQR::findElements() {
    const Element& root = element();
    questPanel_ = root.findIncludingInactive(QUEST_PANEL);
    descriptionText_ = componentBelow<Text>(root, DESCRIPTION_TEXT);
    buttonsParent_ = root.findIncludingInactive(BUTTONS_PARENT);
    buttonsScroll_ = componentBelow<ScrollRect>(root, BUTTONS_SCROLL);
    prevPageButton_ = componentBelow<Button>(root, PREV_PAGE);
    nextPageButton_ = componentBelow<Button>(root, NEXT_PAGE);
    passButton_ = componentBelow<Button>(root, PASS_BUTTON);
    const std::string where = " not found below " + root.name();
    ErrorUtil::isNotNull(questPanel_, std::string(QUEST_PANEL) + where);
    ErrorUtil::isNotNull(descriptionText_, std::string(DESCRIPTION_TEXT) + " label" + where);
    ErrorUtil::isNotNull(buttonsParent_, std::string(BUTTONS_PARENT) + where);
    ErrorUtil::isNotNull(buttonsScroll_, std::string(BUTTONS_SCROLL) + " scroll area" + where);
    // The content can be read only after the scroll area has passed its check. It becomes the
    // parent of the answer buttons, so it is required as well.
    buttonsContent_ = buttonsScroll_->content();
    ErrorUtil::isNotNull(buttonsContent_, std::string(BUTTONS_SCROLL) + " has no content");
    ErrorUtil::isNotNull(prevPageButton_, std::string(PREV_PAGE) + " button" + where);
    ErrorUtil::isNotNull(nextPageButton_, std::string(NEXT_PAGE) + " button" + where);
    ErrorUtil::isNotNull(passButton_, std::string(PASS_BUTTON) + " button" + where);
    prevPageButton_->addClickHandler([this] { switchTextPage(false); });
    nextPageButton_->addClickHandler([this] { switchTextPage(true); });
}

void StartQuestMQR::attachPassDialog() {
    // The skip is offered only once the tower's door is open (step 21).
    passButton_->interactable = false;
    // Only the yes answer carries an action. It captures nothing, because skipPrequel is static
    // and needs no reader.
    passButton_->addClickHandler([] {
        MessageControl::showDialog(
            StartQuestTexts::SKIP_TITLE, StartQuestTexts::SKIP_TEXT, StartQuestTexts::SKIP_YES,
            StartQuestTexts::SKIP_NO, [] { skipPrequel(); }, {}, DialogBoxImageEnum::EMPTY,
            MessageAlignment::CENTER);
    });
}

void StartQuestMQR::runQuest() {
    questPanel_->setActive(true);
    // Set before the first updatePanel, since createAnswerButton takes it as the minimum height.
    // It is measured once, so a later change in the area's size does not reach the buttons.
    buttonHeight_ = buttonsParent_->localRect().height / BUTTONS_PER_ANSWERS_AREA;
    updatePanel(quest_->getStartStep());
    // Reported after the first step is up, so a quest that fails to show it is not counted as
    // begun.
    reportTutorial(BeaconEventControl::tutorialBegin(PREQUEL_TUTORIAL));
}

// start() calls this before it has built this scene's messages, so the main scene is resumed first
// and the box is shown after that.
void StartQuestMQR::leaveAfterFailure(const std::exception& failure) {
    SimpleLogger::Error("Error during starting the start quest", failure);
    LoadingScreen::hide();
    QuestDataControl::resumeMainScene();
    MessageControl::showMessageBox(StartQuestTexts::LOAD_FAILED_TITLE,
                                   StartQuestTexts::LOAD_FAILED_TEXT);
}

void StartQuestMQR::onDestroy() {
    StartReaderState& s = state();
    // Another reader may have been cached by now, and its entry must survive the end of this one.
    if (s.instance == this) {
        s.instance = nullptr;
    }
}

// --- Steps --------------------------------------------------------------------------

void StartQuestMQR::updatePanel(const MiniStep& step) {
    // Recorded before the conditions are checked, so they see the current step as passed. Repeats
    // are kept: going 1, 2, 1 leaves three entries.
    passedSteps_.push_back(step.id);
    buttonsScroll_->scrollToTop();
    clearButtons();

    // The nick is shown exactly as typed: that step's label takes no markup, so a nick
    // with tags in it reads as the player wrote it.
    const bool nickStep = step.id == NICK_STEP;
    descriptionText_->richText = !nickStep;
    descriptionText_->text = nickStep ? nickStepText(playerNickName()) : step._description;
    // Without this, a text left on page 3 would carry that page over to the next step.
    descriptionText_->shownPage = 1;
    // Both arrows stay off until the new text's pages have been counted; refreshPageButtons sets
    // them a frame later.
    prevPageButton_->interactable = false;
    nextPageButton_->interactable = false;

    if (step.id == OPENING_RESET_STEP) {
        StartQuestTextSource::reset();
    }
    for (const Answer& answer : step.answers) {
        // An answer whose condition fails gets no button at all, not a disabled one. A later visit
        // to the same step can offer other answers, because the passed steps and items have
        // changed by then.
        if (ConditionChecker::checkCondition(answer.condition.value_or(std::string()), passedSteps_,
                                             currentItems_, itemsDescriptions_)) {
            createAnswerButton(answer, step.id);
        }
    }
    refreshPageButtons();
}

void StartQuestMQR::createAnswerButton(const Answer& answer, std::int32_t stepId) {
    Element& button =
        ObjectCreateUtil::simplePrefabInstantiate(ACTION_BUTTON_PREFAB, buttonsContent_, false);
    Button* clickable = button.get<Button>();
    Element* label = button.findChild("Text");
    Text* text = label != nullptr ? label->get<Text>() : nullptr;
    if (clickable == nullptr || text == nullptr) {
        throw GameError("The answer button template " + std::string(ACTION_BUTTON_PREFAB) +
                        " has no button or no child Text with a label");
    }
    // A layout component already on the template is reused, and one is added only when it is
    // missing, so the minimum height always has a place to go.
    LayoutElement* layout = button.get<LayoutElement>();
    if (layout == nullptr) {
        layout = &button.add<LayoutElement>();
    }
    layout->setMinHeight(buttonHeight_);
    text->text = answer.text;
    // The start quest has no eye.
    if (Element* eye = button.findChild("EyeImage"); eye != nullptr) {
        eye->setActive(false);
    }

    clickable->addClickHandler([] { playMightClick(); });
    // What the step stores goes first: the answer's action shows the next step, which
    // takes this button away.
    const std::string answerText = answer.text;
    // Each extra handler takes its own copy of the answer's text, since the local one is gone by
    // the time of the click. Genre and gender share a handler because determinePlayerIcon tells
    // them apart by that text.
    switch (stepId) {
        case GENRE_STEP:
        case GENDER_STEP:
            clickable->addClickHandler([answerText] { determinePlayerIcon(answerText); });
            break;
        case QUESTION_STEP:
            clickable->addClickHandler([answerText] {
                BackendEvents::send(EventEnum::start_quest_answer,
                                    EventParameters{{"text", answerText}});
                // The answer may be none of the genre or gender choices; determinePlayerIcon then
                // saves nothing.
                determinePlayerIcon(answerText);
            });
            break;
        case PASS_ENABLED_STEP:
            // Takes effect when an answer is clicked, not when the step is shown. Nothing switches
            // the button off again during the run, so the skip stays on offer in the steps that
            // follow.
            clickable->addClickHandler([this] { passButton_->interactable = true; });
            break;
        default:
            break;
    }
    // Points into the step itself, which the catalogue keeps for the whole process, so it outlives
    // the button. Steps passed to updatePanel must therefore not be temporary.
    const Answer* chosen = &answer;
    // Recognised by its text, not by a step number. The action waits for the nick to be confirmed,
    // because the next step's text may already contain it.
    if (answer.text == StartQuestTexts::NICK_ANSWER) {
        clickable->addClickHandler(
            [this, chosen] { readPlayerNick([this, chosen] { chosen->action(currentItems_); }); });
    } else {
        clickable->addClickHandler([this, chosen] { chosen->action(currentItems_); });
    }
    buttons_.push_back(&button);
}

// Often runs inside a click on one of these very buttons, as an answer's action leads to
// updatePanel. Code that follows such an action must not use the button any more.
void StartQuestMQR::clearButtons() {
    for (Element* button : buttons_) {
        button->destroy();
    }
    buttons_.clear();
}

void StartQuestMQR::readPlayerNick(std::function<void()> onConfirm) {
    Element* canvas = SceneManager::current().find(START_CANVAS);
    Element& panel = ObjectCreateUtil::simplePrefabInstantiate(NICK_PANEL_PREFAB, canvas, true);
    Element* field = panel.findPath(NICK_FIELD_PATH);
    Element* buttonElement = panel.findPath(NICK_BUTTON_PATH);
    InputField* input = field != nullptr ? field->get<InputField>() : nullptr;
    Button* button = buttonElement != nullptr ? buttonElement->get<Button>() : nullptr;
    if (input == nullptr || button == nullptr) {
        // Removed before throwing, so an unusable panel does not stay on the canvas.
        panel.destroy();
        throw GameError("The nick panel " + std::string(NICK_PANEL_PREFAB) + " has no field " +
                        std::string(NICK_FIELD_PATH) + " or no button " +
                        std::string(NICK_BUTTON_PATH));
    }
    Element* panelElement = &panel;
    // The handler outlives this call, so it owns the callback by move and keeps plain pointers to
    // parts of the same panel as its button. The order matters: the nick is saved first because
    // onConfirm may show a step that reads it, and the panel goes last because the input field
    // belongs to it.
    button->addClickHandler([input, panelElement, onConfirm = std::move(onConfirm)] {
        savePlayerNick(input->text);
        onConfirm();
        panelElement->destroy();
    });
}

// --- Pages --------------------------------------------------------------------------

void StartQuestMQR::switchTextPage(bool toNext) {
    Text& text = *descriptionText_;
    if (text.pageCount <= 1) {
        return;
    }
    // The edge tests below use the page shown before the move. With 3 pages, going on from page 2
    // shows page 3, and 2 == 3 - 1 switches the next arrow off.
    const int before = text.shownPage;
    if (toNext) {
        prevPageButton_->interactable = true;
        // On the last page a further step forward changes nothing and makes no sound.
        if (before < text.pageCount) {
            playPageSlipSound();
            text.shownPage = before + 1;
        }
        if (before == text.pageCount - 1) {
            nextPageButton_->interactable = false;
        }
        return;
    }
    // Going back always leaves a page ahead once the page moves. From page 1 the method returns
    // without a sound, and from page 2 it lands on page 1 and switches the back arrow off.
    nextPageButton_->interactable = true;
    if (before == 1) {
        return;
    }
    playPageSlipSound();
    text.shownPage = before - 1;
    if (before == 2) {
        prevPageButton_->interactable = false;
    }
}

void StartQuestMQR::refreshPageButtons() {
    routines().start(pageButtonsRoutine());
}

Routine StartQuestMQR::pageButtonsRoutine() {
    // The text is laid out at the end of this frame; its pages are counted by the next.
    co_await nextFrame();
    applyPageButtons();
}

void StartQuestMQR::applyPageButtons() {
    const Text& text = *descriptionText_;
    // Page 1 of 3 allows only forward, page 2 both ways and page 3 only back; a single page
    // switches both arrows off.
    prevPageButton_->interactable = text.shownPage > 1;
    nextPageButton_->interactable = text.shownPage < text.pageCount;
}

// --- Leaving ------------------------------------------------------------------------

void StartQuestMQR::endQuest(bool success) {
    // Either value has the same effect. The passed mark is not set on this path and no award is
    // shown, unlike in markPassedAndReturn.
    static_cast<void>(success);
    reportTutorial(BeaconEventControl::tutorialComplete(PREQUEL_TUTORIAL));
    playLeavingMusic();
    QuestDataControl::resumeMainScene();
}

namespace {

// The prequel is behind the player: the main screen shows who they became, and the save
// keeps it. A skip changes the music as leaving early does; the end answer
// leaves it alone.
void markPassedAndReturn(bool skipped) {
    // The mark is written first, so it is already in place when the main scene resumes and the
    // game is saved.
    PrefsControl::savePlayerPref(PrefsEnum::START_QUEST_PASSED, true);
    InterfaceControl::loadPlayerPicture();
    InterfaceControl::setPlayerNick();
    if (skipped) {
        playLeavingMusic();
    }
    // Must come before showIconAward, which puts the award on the main scene's canvas.
    QuestDataControl::resumeMainScene();
    GameControl::saveGameDataWithCondition();
    StartQuestMQR::showIconAward();
}

}  // namespace

void StartQuestMQR::finishPrequel() {
    markPassedAndReturn(false);
}

void StartQuestMQR::skipPrequel() {
    markPassedAndReturn(true);
}

void StartQuestMQR::showIconAward() {
    // By this point the prequel has been marked as passed, so a missing award picture is only
    // logged and does not hold the player up.
    try {
        Element* canvas = SceneManager::current().find(MAIN_CANVAS);
        Element& award =
            ObjectCreateUtil::simplePrefabInstantiate(ICON_AWARD_PREFAB, canvas, false);
        Element* picture = award.findPath(ICON_AWARD_IMAGE_PATH);
        Image* image = picture != nullptr ? picture->get<Image>() : nullptr;
        ErrorUtil::isNotNull(image, std::string(ICON_AWARD_PREFAB) + " has no image " +
                                        std::string(ICON_AWARD_IMAGE_PATH));
        // Built from the saved preferences, not from the process state, so after a skip it shows
        // whatever genre and gender had been stored by then.
        image->sprite = avatarPath(PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE),
                                   PrefsControl::getPlayerPrefString(PrefsEnum::GENDER));
        // The nick label is optional, while the picture is required. Markup is off, so tags typed
        // into a nick appear as plain characters.
        if (Element* nick = award.findPath(ICON_AWARD_NICK_PATH); nick != nullptr) {
            if (Text* label = nick->get<Text>(); label != nullptr) {
                label->richText = false;
                label->text = PrefsControl::getPlayerPrefString(PrefsEnum::NICK);
            }
        }
        Button* button = award.get<Button>();
        ErrorUtil::isNotNull(button, std::string(ICON_AWARD_PREFAB) + " is not a button");
        Element* awardElement = &award;
        // The button is the award's root element, so a click removes the picture and nick along
        // with it.
        button->addClickHandler([awardElement] { awardElement->destroy(); });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing the avatar award", failure);
    }
}

void StartQuestMQR::determinePlayerIcon(std::string_view answerText) {
    // A genre is stored and the method returns without an event; the event waits for the gender,
    // which completes the picture's number.
    if (const Choice* genre = choiceOf(answerText, GENRES); genre != nullptr) {
        PrefsControl::savePlayerPref(PrefsEnum::PREFERRED_GENRE, genre->value);
        state().iconName = std::string(genre->value);
        SimpleLogger::Log(LogType::TRACE_DEBUG, "Pressed: " + std::string(answerText));
        return;
    }
    if (const Choice* gender = choiceOf(answerText, GENDERS); gender != nullptr) {
        PrefsControl::savePlayerPref(PrefsEnum::GENDER, gender->value);
        SimpleLogger::Log(LogType::TRACE_DEBUG,
                          "Save player gender: " + std::string(gender->value));
        // The genre is read back from the preferences, so it has to be answered before the gender.
        // A saved genre "2" and gender "1" give the image id "21".
        BackendEvents::send(
            EventEnum::start_quest_userinfo,
            EventParameters{
                {"username", PrefsControl::getPlayerPrefString(PrefsEnum::NICK)},
                {"image_id", PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE) +
                                 std::string(gender->value)},
                {"gender", std::string(gender->value)}});
    }
}

}  // namespace inkvale
