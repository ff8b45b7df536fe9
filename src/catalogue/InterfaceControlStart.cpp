/*
 * Brings the main screen to life and answers the platform while it is up. The start wires the
 * controls and takes the back key, then reports the opening, sets up the screen and begins the
 * game's loading. Each update keeps the sliding panels' taps in step with their flags and the
 * information panel's scroll bar in place. The back key closes one layer per press and ends at the
 * exit dialog. Focus and quit notices pass through the local notifications to the save, and both
 * stop early while the game is loading.
 */
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "InterfaceControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/MainScreenTexts.h"
#include "catalogue/PanelInfo.h"
#include "catalogue/ScreenElements.h"
#include "platform/AppLifecycle.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/BeaconAnalytics.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Toggle.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

// The screen's start, its back key, and the platform's focus and quit notices.

namespace {

// The sliding panels and the flag that opens each.
struct SlidingPanel {
    std::string_view name;
    std::string_view flag;
};
// Both wireButtons and update walk this table, so a new sliding panel needs only an entry here to
// have its taps gated.
constexpr SlidingPanel SLIDING_PANELS[] = {
    {InterfaceControl::SETTINGS_PANEL, InterfaceControl::IS_OPEN},
    {InterfaceControl::SCENARIO_PICKER_PLACEHOLDER, InterfaceControl::IS_OPEN},
    {InterfaceControl::CANVAS_INFO, InterfaceControl::SHOW},
};

// A panel's flag only moves it on and off the screen, while taps go by its place in the
// layout: a closed panel must let them through to what lies under it.
void gatePanel(const SlidingPanel& panel) {
    Element* element = ScreenElements::find(panel.name);
    if (element == nullptr) {
        return;
    }
    const Animator* animator = element->get<Animator>();
    // Without an animator that has the flag there is no telling whether the panel is open, so its
    // taps are left as they are.
    if (animator == nullptr || !animator->hasParameter(panel.flag)) {
        return;
    }
    CanvasGroup* group = element->get<CanvasGroup>();
    // The group is added on the first pass that finds none; later passes reuse it.
    if (group == nullptr) {
        group = &element->add<CanvasGroup>();
    }
    const bool open = animator->getBool(panel.flag);
    group->interactable = open;
    group->blocksRaycasts = open;
}

void onClick(std::string_view name, std::function<void()> action) {
    Element* element = ScreenElements::find(name);
    Button* button = element != nullptr ? element->get<Button>() : nullptr;
    // A missing button is logged and skipped, so the rest of the screen is still wired.
    if (button == nullptr) {
        SimpleLogger::Log(LogType::UI_DEBUG,
                          "The main screen has no button " + std::string(name) + " to wire");
        return;
    }
    button->addClickHandler(std::move(action));
}

void onSlide(std::string_view name, void (*handler)(float)) {
    Element* element = ScreenElements::find(name);
    // Unlike a missing button, a missing slider is passed over without a log line.
    if (Slider* slider = element != nullptr ? element->get<Slider>() : nullptr) {
        slider->addValueChangedHandler(handler);
    }
}

// The local notifications, when the game has them.
void notify(const std::function<void(const InterfaceControl::LocalNotifications&)>& call) {
    // With nothing bound the call is not run at all, so callers need no null check of their own.
    // They still have to test each function inside for being empty.
    if (const auto* notifications = InterfaceControl::LocalNotificationsBinding::bound()) {
        call(*notifications);
    }
}

void scheduleNotifications() {
    notify([](const InterfaceControl::LocalNotifications& n) {
        if (n.schedule) {
            n.schedule();
        }
    });
}

}  // namespace

void InterfaceControl::start() {
    wireButtons();
    // Held from here until onDestroy releases it.
    backKey_.hold([] {
        onBackKey();
        return true;
    });
    startMainScreen();
}

void InterfaceControl::update() {
    // Repeated at every update because the flags are changed by code that does not call gatePanel;
    // PanelInfo::hideScenarioInfo, for one, sets its flag straight on the animator.
    for (const SlidingPanel& panel : SLIDING_PANELS) {
        gatePanel(panel);
    }
    PanelInfo::followScroll();
}

void InterfaceControl::onDestroy() {
    backKey_.release();
}

// The main screen's start, in its order: what is reported comes first, the load last, since
// the load's end fills the screen that the steps between set up.
void InterfaceControl::startMainScreen() {
    reportAppOpen();
    setUpScreen();
    startGameLoading();
}

void InterfaceControl::reportAppOpen() {
    if (!AnalyticsServices::hasBeacon()) {
        SimpleLogger::Log(LogType::ANALYTICS, "No analytics service is bound: no app-open event");
        return;
    }
    // A failed report is only logged: it must not keep the screen from being set up and the game
    // from loading.
    try {
        BeaconEventControl::appOpen().run();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The app-open event could not be reported", failure);
    }
}

void InterfaceControl::setUpScreen() {
    AppLifecycle::current().useSystemScreenSleep();
    if (GameLoop::exists()) {
        GameLoop::current().setTargetFrameRate(TARGET_FRAME_RATE);
    }
    loadVolumeSettings(0.0F, 0.0F);
    if (AnalyticsServices::hasBeacon()) {
        // As with the app-open event, a failure here ends in the log and the loading still
        // follows.
        try {
            AnalyticsServices::beacon().checkDependencies();
        } catch (const std::exception& failure) {
            SimpleLogger::Log(
                LogType::ERRORS,
                std::string("The analytics service cannot take events: ") + failure.what());
        }
    }
}

void InterfaceControl::startGameLoading() {
    const GameLoading* loading = GameLoadingBinding::bound();
    if (loading == nullptr || !loading->authorizeIfNeededAndLoad) {
        SimpleLogger::Log(LogType::INFO,
                          "No game loading is bound: the main screen shows without a save");
        return;
    }
    loading->authorizeIfNeededAndLoad();
}

void InterfaceControl::wireButtons() {
    onClick(BACKGROUND_IMAGE, [] { scenarioClick(); });
    onClick(ARROW_LEFT, [] { switchScenario(-1); });
    onClick(ARROW_RIGHT, [] { switchScenario(1); });
    onClick(BACK_BUTTON, [] { buttonBackClick(); });
    // The shop button and the ink image open the same shop at different pages.
    onClick(SHOP_BUTTON, [] { openShop(SHOP_ESSENCE_PAGE); });
    onClick(INK_IMAGE, [] { openShop(SHOP_INK_PAGE); });
    onClick(BUTTON_PREQUEL, [] { showOfferRepeatPreQuest(); });
    onClick(BUTTON_LETTER, [] { showLoveMessage(); });
    // The shade and the close button share the call that the back key uses on an open information
    // panel.
    onClick(INFO_SHADE, [] { tryClickButtonInfo(); });
    onClick(BUTTON_CLOSE_INFO, [] { tryClickButtonInfo(); });
    onClick(SETTINGS_SHADE, [] { hideSettings(); });
    onSlide(SLIDER_MUSIC_VOLUME, &musicVolumeUpdated);
    onSlide(SLIDER_SOUNDS_VOLUME, &soundVolumeUpdated);
    Element* toggle = ScreenElements::find(TOGGLE_SHOW_RATING_CHANGES);
    if (Toggle* switcher = toggle != nullptr ? toggle->get<Toggle>() : nullptr) {
        switcher->addValueChangedHandler(&onPlayerSwitchShowRatingUpdatesFlag);
    }
    // Gated once right away, so a closed panel does not catch taps before the first update.
    for (const SlidingPanel& panel : SLIDING_PANELS) {
        gatePanel(panel);
    }
}

void InterfaceControl::onBackKey() {
    switch (SceneControl::pausingScene()) {
        // The shop is closed by the key itself, while the start quest scene swallows it, so the
        // key cannot leave that scene halfway. Everything else, the reader included, goes on to
        // buttonBackClick.
        case TScenes::ShopScene:
            SceneControl::resumeMainScene();
            return;
        case TScenes::StartQuestScene:
            return;
        default:
            buttonBackClick();
    }
}

void InterfaceControl::buttonBackClick() {
    try {
        // The checks run in order of precedence and each returns, so one press closes one layer.
        // With both settings and the information panel open, the first press hides the settings
        // and the second closes the panel.
        if (isSettingsOpened()) {
            hideSettings();
            return;
        }
        if (isScenarioPickerOpened()) {
            hideScenarioPickerPanel();
            return;
        }
        if (isInfoOpened()) {
            tryClickButtonInfo();
            return;
        }
        if (SceneControl::pausingScene() == TScenes::QuestScene) {
            const ReaderBack* reader = ReaderBackBinding::bound();
            // Returning even when the action is not bound keeps the press from falling through to
            // the quest list or the exit dialog under an open reader.
            if (reader == nullptr || !reader->buttonBackClickedAction) {
                SimpleLogger::Error("The reader is open but its back action is not bound");
                return;
            }
            reader->buttonBackClickedAction();
            return;
        }
        const Element* questList = ScreenElements::find(PANEL_QUEST);
        if (questList != nullptr && questList->isActiveInHierarchy()) {
            GameControl::callDisposeQuests();
            showQuestsScreen(false);
            return;
        }
        // Reached only when nothing is left to close. The quit steps run before the application is
        // collapsed, so the notifications are scheduled and the save is requested while it is
        // still in front.
        MessageControl::showDialog(MainScreenTexts::EXIT_TITLE, MainScreenTexts::EXIT_TEXT, [] {
            onApplicationQuit();
            HelpingUtil::collapseApplication();
        });
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during the back key on the main screen", failure);
    }
}

void InterfaceControl::onApplicationFocus(bool focus) {
    SimpleLogger::Log(LogType::DEBUG,
                      std::string("Focus changed to ") + (focus ? "True" : "False"));
    // Leaving here keeps a half-loaded game from being saved or its timer from being moved.
    if (GameControl::isLoading()) {
        return;
    }
    notify([focus](const LocalNotifications& n) {
        // Gaining focus cancels the notifications and losing it schedules them, so they wait only
        // while the player is away.
        const auto& change = focus ? n.cancelAll : n.schedule;
        if (change) {
            change();
        }
        if (n.setBadgeNumber) {
            n.setBadgeNumber(-1);
        }
    });
    // The timer is told before the save is requested, so that what it changes can go into that
    // save.
    GameControl::handleTimerOnDisplayChange(focus);
    if (!focus) {
        GameControl::saveGameDataWithCondition();
    }
}

void InterfaceControl::onApplicationQuit() {
    // The same guard as on a focus change. The exit dialog also calls this method directly, so it
    // has to hold there as well.
    if (GameControl::isLoading()) {
        return;
    }
    scheduleNotifications();
    GameControl::saveGameDataWithCondition();
}

}  // namespace inkvale
