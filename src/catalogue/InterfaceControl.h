#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/HookBinding.h"

namespace inkvale {

// The main screen's controller: the operations the scenarios, the quest rows and the
// balances ask of the screen. Each element is found by name in the open scenes and skipped
// where it does not exist, so the scenario and its quest list work in any scene that holds
// their panels.
//
// Today it switches between the choose panel and the quest list, shows the scenario score,
// the information button's state and the coming-soon label, and opens the shop; the rest
// of the main screen (picker, information panel, settings, back key) joins it later.
class InterfaceControl {
public:
    InterfaceControl() = delete;

    static constexpr std::string_view PANEL_QUEST = "PanelQuest";
    static constexpr std::string_view PANEL_CHOOSE = "PanelChoose";
    static constexpr std::string_view TEXT_COMING_SOON = "TextComingSoon";
    static constexpr std::string_view BUTTON_INFO = "ButtonInfo";
    static constexpr std::string_view BUTTON_SCENARIO_PICKER = "ButtonScenarioPicker";
    static constexpr std::string_view IMAGE_SCENARIO_SCORE = "ImageScenarioScore";
    static constexpr std::string_view SCENARIO_SCORE = "ScenarioScore";
    static constexpr std::string_view BACKGROUND_IMAGE = "BackgroundImage";

    // The shop's start page is the shop's own (it sits above this folder): it binds this to
    // hear the page before its scene opens.
    struct ShopStartPage {
        std::function<void(std::int32_t page)> set;
    };
    using ShopStartPageBinding = HookBinding<ShopStartPage>;

    // true: the quest list (choose panel hidden, quest panel shown, information button,
    // picker button and scenario score hidden, the scenario picture not clickable); false
    // the other way round. Logs "Quest panel shown" / "Quest panel hiden".
    static void showQuestsScreen(bool show);
    // "ScenarioScore" shows the score, when the score image exists.
    static void updateScenarioScoreText(std::int32_t score);
    static void setButtonInfoInteractivity(bool interactable);
    static void setComingSoonVisiability(bool visible);
    // Tells the shop the page, then opens the shop scene over the main one.
    static void openShop(std::int32_t page);

    // --- The main screen's start ------------------------------------------------------
    // The load of the game sits above this folder (sign-in first when the player was signed
    // in last time, then the save): app/ binds it for the runs that play the player's save,
    // so a look at the scene's layout loads nothing.
    struct GameLoading {
        std::function<void()> authorizeIfNeededAndLoad;
    };
    using GameLoadingBinding = HookBinding<GameLoading>;

    // What the main screen does when it starts: the app-open event, the screen's own set-up,
    // then the load of the game, which ends in GameControl::loadGame.
    static void startMainScreen();
    // The app-open event of the first platform analytics service; a failure (no service
    // bound) is logged as an error.
    static void reportAppOpen();
    // The bound load of the game; without one nothing is loaded, which is logged.
    static void startGameLoading();

    // The platform's focus notices (app/ subscribes them to AppFocus). Logs "Focus changed
    // to True/False"; while the save is loading nothing else happens. Otherwise the ink
    // timer is told (its display goes or comes back) and a lost focus saves the game, so
    // what the player did survives being closed from the background.
    static void onApplicationFocus(bool focus);
    // The game quits: saved, unless the save is still loading (then the file on disk is the
    // newest progress there is).
    static void onApplicationQuit();
};

}  // namespace inkvale
