/*
 * Puts a scenario on the choose panel and builds its quest list when it is opened. Showing fills
 * in the picture, texts, music and lock, with the release check deciding the look and what can be
 * pressed. Opening asks for consent first where the scenario is age-restricted, then clears the
 * list container and fills it with quest rows in order of id. Scenarios share these screen
 * elements, which are looked up by name on each call, so each scenario drops its own rows before
 * the container is refilled.
 */
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "Scenario.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/PanelInfo.h"
#include "catalogue/ScenarioBackgrounds.h"
#include "catalogue/ScenarioLockPanel.h"
#include "catalogue/ScreenElements.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/log/MessageAlignment.h"
#include "platform/log/SimpleLogger.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestEngineServices.h"
#include "quest_engine/QuestFileSource.h"
#include "ui/DialogBoxImageEnum.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

// The age warning before a scenario for adults.
constexpr std::string_view AGE_WARNING_TITLE = "ВНИМАНИЕ";
constexpr std::string_view AGE_WARNING_YES = "Продолжить";
constexpr std::string_view AGE_WARNING_NO = "Отменить";
constexpr std::string_view AUTHOR_TEXT = "автор: ";
// The to-be-continued row is lower than a quest row.
constexpr float TO_BE_CONTINUED_HEIGHT = 0.7F;

constexpr Color NO_TINT{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color COMING_SOON_TINT{Scenario::COOMING_SOON_COLOR[0], Scenario::COOMING_SOON_COLOR[1],
                                 Scenario::COOMING_SOON_COLOR[2], Scenario::COOMING_SOON_COLOR[3]};

// A missing element or label is skipped, so a scene without it still gets the rest of the panel.
void setText(std::string_view name, std::string text) {
    if (Element* element = ScreenElements::find(name)) {
        if (Text* label = element->get<Text>()) {
            label->text = std::move(text);
        }
    }
}

// The element the quest list cannot be built without.
Element& requireElement(std::string_view name, const std::string& scenarioName) {
    Element* element = ScreenElements::find(name);
    if (element == nullptr) {
        throw GameError("Can't build the quest list of scenario " + scenarioName +
                        ": no element \"" + std::string(name) + "\" in the open scenes");
    }
    return *element;
}

// The scroll view that moves the list container: its nearest ancestor with a scroll rect.
ScrollRect* scrollOf(const Element& container) {
    for (Element* up = container.parent(); up != nullptr; up = up->parent()) {
        if (ScrollRect* scroll = up->get<ScrollRect>()) {
            return scroll;
        }
    }
    return nullptr;
}

// Whether the scenario is still one of GameControl's: a dialog answered after the save was
// loaded again would otherwise reach a scenario that is gone.
bool isLive(const Scenario* scenario, const std::string& name) {
    const std::optional<LiveScenarios>& scenarios = GameControl::getScenarios();
    if (!scenarios) {
        return false;
    }
    for (const auto& live : *scenarios) {
        // The given pointer may dangle, so it is only compared and never followed. The name is
        // compared too, because a new scenario can be allocated at the address of a freed one.
        if (live.get() == scenario && live->getName() == name) {
            return true;
        }
    }
    return false;
}

// Takes the name as an argument so that the dialog's handlers can report an answer without
// touching a scenario that may be gone.
void sendViolenceAware(const std::string& scenarioName, bool isAccepted) {
    BackendEvents::send(EventEnum::dialog_result, EventParameters{
                                                      {"action", "violence_aware"},
                                                      {"story_name", scenarioName},
                                                      {"result", isAccepted ? "True" : "False"},
                                                  });
}

}  // namespace

bool Scenario::isReleased() const {
    try {
        // Both conditions must hold, and the quest file is looked for only when the first one
        // does. A check that throws counts as not released.
        return GameStaticData::isSpecialMessageRequired(name_) &&
               QuestEngineServices::questFiles().hasQuestFile(name_);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Can't tell whether scenario " + name_ + " is released", failure);
        return false;
    }
}

void Scenario::updateLockPanel() {
    if (isAccessFree()) {
        ScenarioLockPanel::hide();
    } else {
        ScenarioLockPanel::show(GameStaticData::getCostOfScenario(name_));
    }
}

void Scenario::show() {
    Element* background = ScreenElements::find(BACKGROUND_IMAGE);
    Image* picture = background != nullptr ? background->get<Image>() : nullptr;
    Button* pictureButton = background != nullptr ? background->get<Button>() : nullptr;
    if (picture != nullptr) {
        ScenarioBackgrounds::show(*picture, name_, imageName_);
    }
    setText(SCENARIO_NAME, name_);
    setText(AUTOR_NAME, std::string(AUTHOR_TEXT) + author_);
    InterfaceControl::updateScenarioScoreText(score_);

    // Asked once, so that the tint, the button, the plate and the info panel all follow the same
    // answer.
    const bool released = isReleased();
    if (picture != nullptr) {
        // The same image serves one scenario after another, so a released one must set the tint
        // back to white or the coming-soon tint would stay.
        picture->color = released ? NO_TINT : COMING_SOON_TINT;
    }
    if (pictureButton != nullptr) {
        pictureButton->interactable = released;
    }
    InterfaceControl::setComingSoonVisiability(!released);
    if (released) {
        // The player is optional, and a scenario not released asks for no track, so nothing
        // changes the music here in that case.
        if (const Music* music = MusicBinding::bound(); music != nullptr && music->playMusic) {
            music->playMusic(GameStaticData::getMusic(name_));
        }
        PanelInfo::updateScenarioInfo(name_);
    } else {
        PanelInfo::hideScenarioInfo();
    }
    InterfaceControl::setButtonInfoInteractivity(released);
    updateLockPanel();
}

void Scenario::tryToLoad() {
    if (!GameStaticData::isAgeRestricted(name_)) {
        load();
        return;
    }
    // Copied because the handlers run when the player answers, and by then this scenario, and
    // name_ with it, may be gone.
    const std::string name = name_;
    MessageControl::showDialog(
        AGE_WARNING_TITLE, GameStaticData::getScenarioSpecialMessage(name_), AGE_WARNING_YES,
        AGE_WARNING_NO,
        [this, name] {
            // Must come before anything that uses this; up to here only the captured copy of the
            // name is read.
            if (!isLive(this, name)) {
                SimpleLogger::Error("The age warning of scenario " + name +
                                    " was accepted after the scenarios were loaded again");
                return;
            }
            // The event follows the load, so a load that throws reports no acceptance.
            load();
            sendViolenceAware(name, true);
        },
        [name] {
            // Going back to the choose panel needs nothing of the scenario itself.
            GameControl::closeCurrentScenario();
            sendViolenceAware(name, false);
        },
        DialogBoxImageEnum::EMPTY, MessageAlignment::CENTER);
}

void Scenario::load() {
    // Both elements are required before anything is cleared: if one is missing, the exception
    // leaves the present rows as they are.
    Element& container = requireElement(SCROLL_QUEST, name_);
    const float questHeight = requireElement(PANEL_QUEST, name_).localRect().height * QUEST_SIZE;

    // Every scenario lets go of its rows first (quests forget theirs by themselves, the
    // to-be-continued row is the scenario's to drop), so none keeps a row freed below.
    if (const std::optional<LiveScenarios>& scenarios = GameControl::getScenarios()) {
        for (const auto& scenario : *scenarios) {
            scenario->dispose();
        }
    }
    // The list above can be absent or lack this scenario, so it drops its own rows explicitly. A
    // repeated call does no harm: dispose skips quests without an instance and a null row pointer.
    dispose();
    ObjectCreateUtil::deleteChildren(container);

    MiniQuestCatalog::instance().loadScenarioQuests(name_);
    for (std::int32_t id = 1; id <= getQuestsNum(); ++id) {
        // Ids start at 1. For id 1 the condition stops before quest 0 is asked for; for id 3 the
        // row learns whether quest 2 was passed.
        const bool prevPassed = id > 1 && getQuest(id - 1).getIsPassed();
        getQuest(id).load(container, questHeight, prevPassed);
    }
    if (!GameStaticData::isScenarioFinished(name_)) {
        addToBeContinuedButton(container, questHeight);
    }
    if (getQuestsNum() > 0) {
        // The first quest has no predecessor whose passing could open it, and its row was loaded
        // with prevPassed false, so it is unlocked here.
        getQuest(1).unlock();
    }
    if (ScrollRect* scroll = scrollOf(container)) {
        scroll->scrollToTop();
    }
}

void Scenario::addToBeContinuedButton(Element& parent, float questHeight) {
    Element& row =
        ObjectCreateUtil::simplePrefabInstantiate(TO_BE_CONTINUED_PREFAB, &parent, false);
    // The template may come without a layout element; one is added then, since the minimum height
    // is set through it.
    LayoutElement* size = row.get<LayoutElement>();
    if (size == nullptr) {
        size = &row.add<LayoutElement>();
    }
    // With a quest height of 200 the row asks for at least 140.
    size->setMinHeight(questHeight * TO_BE_CONTINUED_HEIGHT);
    Button* button = row.get<Button>();
    if (button == nullptr) {
        row.destroy();
        throw GameError("Template " + std::string(TO_BE_CONTINUED_PREFAB) +
                        " has no button on its root \"" + row.name() + "\"");
    }
    button->addClickHandler([] { MessageControl::showToastMessage(TO_BE_CONTINUED_TOAST); });
    // Remembered only once the row is complete, so that dispose can destroy it. Load calls dispose
    // before coming here, so no earlier row's pointer is overwritten.
    toBeContinued_ = &row;
}

void Scenario::dispose() {
    for (const auto& quest : quests_) {
        // Quests whose row was not made, or is already gone, have no instance and are passed over.
        if (quest->getInstance() != nullptr) {
            quest->dispose();
        }
    }
    if (toBeContinued_ != nullptr) {
        toBeContinued_->destroy();
        // Without this reset a second dispose would destroy the same row again.
        toBeContinued_ = nullptr;
    }
}

// Reports under the scenario's present name, with the same event the age dialog sends.
void Scenario::sendViolenceAwareEvent(bool isAccepted) const {
    sendViolenceAware(name_, isAccepted);
}

}  // namespace inkvale
