#include "InterfaceControl.h"

#include <string>

#include "catalogue/GameControl.h"
#include "catalogue/SceneLabels.h"
#include "catalogue/ScreenElements.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

namespace {

void setActive(std::string_view name, bool active) {
    if (Element* element = ScreenElements::find(name)) {
        element->setActive(active);
    }
}

void setClickable(std::string_view name, bool clickable) {
    if (Element* element = ScreenElements::find(name)) {
        if (auto* button = element->get<Button>()) {
            button->interactable = clickable;
        }
    }
}

}  // namespace

void InterfaceControl::showQuestsScreen(bool show) {
    setActive(PANEL_CHOOSE, !show);
    setActive(PANEL_QUEST, show);
    setActive(BUTTON_INFO, !show);
    setActive(BUTTON_SCENARIO_PICKER, !show);
    setActive(IMAGE_SCENARIO_SCORE, !show);
    setClickable(BACKGROUND_IMAGE, !show);
    SimpleLogger::Log(show ? "Quest panel shown" : "Quest panel hiden");
}

void InterfaceControl::updateScenarioScoreText(std::int32_t score) {
    if (ScreenElements::find(IMAGE_SCENARIO_SCORE) != nullptr) {
        SceneLabels::setText(SCENARIO_SCORE, std::to_string(score));
    }
}

void InterfaceControl::setButtonInfoInteractivity(bool interactable) {
    setClickable(BUTTON_INFO, interactable);
}

void InterfaceControl::setComingSoonVisiability(bool visible) {
    setActive(TEXT_COMING_SOON, visible);
}

void InterfaceControl::openShop(std::int32_t page) {
    if (const ShopStartPage* startPage = ShopStartPageBinding::bound();
        startPage != nullptr && startPage->set) {
        startPage->set(page);
    }
    SceneControl::pauseGameWithScene(TScenes::ShopScene);
}

void InterfaceControl::onApplicationFocus(bool focus) {
    SimpleLogger::Log(LogType::DEBUG,
                      std::string("Focus changed to ") + (focus ? "True" : "False"));
    if (GameControl::isLoading()) {
        return;
    }
    GameControl::handleTimerOnDisplayChange(focus);
    if (!focus) {
        GameControl::saveGameDataWithCondition();
    }
}

void InterfaceControl::onApplicationQuit() {
    if (GameControl::isLoading()) {
        return;
    }
    GameControl::saveGameDataWithCondition();
}

}  // namespace inkvale
