#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/HookBinding.h"
#include "platform/input/BackKeyHold.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The main screen's controller (layout type "InterfaceControl", on "CanvasMain" of
// ScenarioScene): the operations the scenarios, the quest rows, the balances and the load
// of the save ask of the screen, and the screen's own buttons, panels, back key, focus and
// quit handling. The operations are static and keep nothing of their own (the loading flag
// is GameControl's), so the scenario and its quest list also work in any scene that holds
// their panels; each element is found by name in the open scenes when it is needed and
// skipped where it does not exist.
//
// The behaviour starts the screen on its first frame (startMainScreen), wires the screen's
// buttons, answers the back key and lets each sliding panel take taps only while it is
// open.
class InterfaceControl final : public Behaviour {
public:
    // The elements of the screen, by name.
    static constexpr std::string_view PANEL_QUEST = "PanelQuest";
    static constexpr std::string_view PANEL_CHOOSE = "PanelChoose";
    static constexpr std::string_view PLAYER_ICON = "PlayerIcon";
    static constexpr std::string_view PLAYER_NICK = "PlayerNickText";
    static constexpr std::string_view TEXT_COMING_SOON = "TextComingSoon";
    static constexpr std::string_view BUTTON_INFO = "ButtonInfo";
    static constexpr std::string_view BUTTON_SCENARIO_PICKER = "ButtonScenarioPicker";
    static constexpr std::string_view IMAGE_SCENARIO_SCORE = "ImageScenarioScore";
    static constexpr std::string_view SCENARIO_SCORE = "ScenarioScore";
    static constexpr std::string_view INC_TEXT = "IncText";
    static constexpr std::string_view TIMER_TEXT = "TimerText";
    static constexpr std::string_view INK_IMAGE = "IncImage";
    static constexpr std::string_view BOOKMARK_IMAGE = "BookmarksImage";
    static constexpr std::string_view EYE_IMAGE = "EyeImage";
    static constexpr std::string_view BOOKMARKS_TEXT = "BookmarksText";
    static constexpr std::string_view EYES_TEXT = "EyesText";
    static constexpr std::string_view MONEY_TEXT = "MoneyText";
    static constexpr std::string_view SCORE_TEXT = "ScoreText";
    static constexpr std::string_view USER_ID_TEXT = "UserIdText";
    static constexpr std::string_view APP_VERSION_TEXT = "AppVersionText";
    static constexpr std::string_view BACKGROUND_IMAGE = "BackgroundImage";
    static constexpr std::string_view SETTINGS_BUTTON = "Settings";
    static constexpr std::string_view SETTINGS_PANEL = "PanelSettings";
    static constexpr std::string_view SLIDER_MUSIC_VOLUME = "SliderMusicVolume";
    static constexpr std::string_view SLIDER_SOUNDS_VOLUME = "SliderSoundsVolume";
    static constexpr std::string_view TOGGLE_SHOW_RATING_CHANGES = "ToggleShowRatingChanges";
    static constexpr std::string_view CANVAS_INFO = "CanvasInfo";
    static constexpr std::string_view SCENARIO_PICKER_PLACEHOLDER = "ScenarioPickerPlaceholder";
    // The screen's own buttons the behaviour wires.
    static constexpr std::string_view ARROW_LEFT = "ImageLeft";
    static constexpr std::string_view ARROW_RIGHT = "ImageRight";
    static constexpr std::string_view BACK_BUTTON = "BackButton";
    static constexpr std::string_view SHOP_BUTTON = "ShopButton";
    static constexpr std::string_view BUTTON_PREQUEL = "ButtonPrequel";
    static constexpr std::string_view BUTTON_LETTER = "ButtonLetter";
    // A tap beside the open information panel or settings, or on the panel's close button,
    // closes it.
    static constexpr std::string_view INFO_SHADE = "InfoShade";
    static constexpr std::string_view BUTTON_CLOSE_INFO = "ButtonCloseInfo";
    static constexpr std::string_view SETTINGS_SHADE = "SettingsShade";

    // The animators' open flags.
    static constexpr std::string_view IS_OPEN = "isOpen";
    static constexpr std::string_view SHOW = "show";

    static constexpr int TARGET_FRAME_RATE = 35;
    // The shop's pages the counters open: the ink and the essence packs.
    static constexpr std::int32_t SHOP_INK_PAGE = 2;
    static constexpr std::int32_t SHOP_ESSENCE_PAGE = 3;

    // The counters' own pictures and their gold looks.
    static constexpr std::string_view STATS_PANEL_IMAGES =
        "Images/Interface/MainScreen/StatsPanel/";
    static constexpr std::string_view GOLD_INK_PREFAB = "Prefabs/GoldItems/GoldInk";
    static constexpr std::string_view GOLD_BOOKMARK_PREFAB = "Prefabs/GoldItems/GoldBookmark";
    static constexpr std::string_view GOLD_EYE_PREFAB = "Prefabs/GoldItems/GoldEye";
    static constexpr std::string_view PLAYER_ICONS = "Images/Interface/RatingScene/PlayerIcons/";

    // The shop's start page is the shop's own (it sits above this folder): it binds this to
    // hear the page before its scene opens.
    struct ShopStartPage {
        std::function<void(std::int32_t page)> set;
    };
    using ShopStartPageBinding = HookBinding<ShopStartPage>;

    // The load of the game sits above this folder (sign-in first when the player was signed
    // in last time, then the save): app/ binds it for the runs that play the player's save,
    // so a look at the scene's layout loads nothing.
    struct GameLoading {
        std::function<void()> authorizeIfNeededAndLoad;
    };
    using GameLoadingBinding = HookBinding<GameLoading>;

    // The reader's own back action (it asks whether to leave the quest for the menu), for
    // the back key while the reader is open; the reader sits above this folder.
    struct ReaderBack {
        std::function<void()> buttonBackClickedAction;
    };
    using ReaderBackBinding = HookBinding<ReaderBack>;

    // The local notifications the game schedules while it is away (the reminders that ink
    // has refilled): cancelled when the player comes back, scheduled when the game goes to
    // the background or quits, and the icon's badge number reset to -1 on every focus
    // change. With none bound there is nothing to schedule.
    struct LocalNotifications {
        std::function<void()> cancelAll;
        std::function<void()> schedule;
        std::function<void(int)> setBadgeNumber;
    };
    using LocalNotificationsBinding = HookBinding<LocalNotifications>;

    // The beta-test switch of the build; off while none is bound.
    struct BetaTests {
        std::function<bool()> enabled;
    };
    using BetaTestsBinding = HookBinding<BetaTests>;

    // The letter's links are opened by a handler above this folder: each time the letter
    // is shown, the bound hook is handed the label of its body.
    struct LetterLinks {
        std::function<void(Element& body)> attach;
    };
    using LetterLinksBinding = HookBinding<LetterLinks>;

    // --- The behaviour ----------------------------------------------------------------
    void start() override;
    void update() override;
    void onDestroy() override;

    // What the main screen does when it starts (the behaviour's start): the app-open event,
    // the screen's own set-up, then the load of the game, which ends in GameControl::loadGame.
    static void startMainScreen();
    // The app-open event of the first platform analytics service; a service that fails is
    // logged as an error (with none bound, as in a look at the layout, there is no one to
    // tell).
    static void reportAppOpen();
    // The screen's own set-up: the screen may sleep as the system says, the frame rate is
    // 35, both volumes are 0 until the save's are applied, and the first analytics service
    // checks what it needs (a failure is logged, the game goes on).
    static void setUpScreen();
    // The bound load of the game; without one nothing is loaded, which is logged.
    static void startGameLoading();

    // --- Panels -----------------------------------------------------------------------
    // true: the quest list (choose panel hidden, quest panel shown, information panel
    // closed, information button, picker button and scenario score hidden, the scenario
    // picture not clickable); false the other way round, the information panel left as it
    // is. Logs "Quest panel shown" / "Quest panel hiden".
    static void showQuestsScreen(bool show);
    // The tap on the scenario picture: an open scenario opens its quest list (after its age
    // warning); a locked one opens the information panel with the buy button; otherwise, and
    // on any failure (logged), the toast UNEXPECTED_ERROR_TOAST.
    static void scenarioClick();
    // The arrows: +1 or -1 from the current scenario, wrapping at both ends.
    static void switchScenario(std::int32_t delta);
    // Tells the shop the page, then opens the shop scene over the main one.
    static void openShop(std::int32_t page);
    // The animators' flags; a panel that cannot be read counts as closed.
    [[nodiscard]] static bool isSettingsOpened();
    [[nodiscard]] static bool isScenarioPickerOpened();
    [[nodiscard]] static bool isInfoOpened();
    // Closes the picker and lets the main screen's particle effects go on.
    static void hideScenarioPickerPanel();
    // Clicks the information button (which toggles the panel) when it exists.
    static void tryClickButtonInfo();
    // Clicks the "Settings" button (which toggles the settings panel).
    static void hideSettings();

    // --- Counters and labels ----------------------------------------------------------
    // A counter's normal or gold look: while gold is owned its text is hidden and the gold
    // template glows inside the icon in place of its picture; otherwise the icon gets its
    // picture back (STATS_PANEL_IMAGES + "inc", "bookmark", "eye") and loses any gold left
    // from before. Failures are swallowed: a counter is never worth stopping the game.
    static void updateInkUi(bool owned);
    static void updateBookmarkUi(bool owned);
    static void updateEyeUi(bool owned);
    // The count in every open scene's label of that name (the reader shows them too);
    // failures logged as "Error during updating bookmarks count" / "... eyes count".
    static void updateBookmarksAmount(std::int32_t count);
    static void updateEyesAmount(std::int32_t count);
    // "MoneyText" shows "x " + count.
    static void setMoneyText(std::int32_t count);
    // "ScenarioScore" shows the score, when the score image exists.
    static void updateScenarioScoreText(std::int32_t score);
    static void setButtonInfoInteractivity(bool interactable);
    static void setComingSoonVisiability(bool visible);
    // "UserIdText" shows "id: " + id and "AppVersionText" "v. " + the running version.
    static void updateUserIdAndAppVersion(std::string_view userId);
    // The player icon shows PLAYER_ICONS + PREFERRED_GENRE + GENDER (the path is logged);
    // failures are swallowed.
    static void loadPlayerPicture();
    // "PlayerNickText" shows NICK.
    static void setPlayerNick();

    // --- Settings ---------------------------------------------------------------------
    // Both sliders and the player's volumes. Without a sound player the null guard fails
    // with "Music control not found!"; any failure is logged.
    static void loadVolumeSettings(float music, float sounds);
    // The sliders' handlers: ignored while the save is loading; otherwise the value is
    // stored (MUSIC_VOLUME / SOUNDS_VOLUME) and applied.
    static void musicVolumeUpdated(float value);
    static void soundVolumeUpdated(float value);
    // The toggle "ToggleShowRatingChanges" from and into SHOW_PLAYER_POSITION_CHANGES.
    static void loadShowRatingUpdatesFlag();
    static void onPlayerSwitchShowRatingUpdatesFlag(bool value);

    // --- Help and offers --------------------------------------------------------------
    // The help buttons by the index their layout gives them: 1 the rating, 2 and 4 what a
    // score means (4 with the test award first while beta tests are on), 5 the tutorial
    // again, 6 how to unlock a scenario; any other index says it is wrong.
    static void showHelpMessage(std::int32_t index);
    // The settings panel and the picker close, the quest list goes back to the choose
    // panel, the information panel closes, and the main-menu tutorial starts.
    static void restartLearning();
    // The prequel again for 30 essence, after a dialog.
    static void showOfferRepeatPreQuest();
    // The essence the prequel now opening was paid with (0 when it was opened free), and
    // forgets it: the start quest takes it when it starts, to give it back when it cannot
    // be shown, so a player who paid is never left on a screen that shows nothing.
    static std::int32_t takePrequelCharge();
    // The thank-you letter with its social links, and once per player its award.
    static void showLoveMessage();

    // --- Back key, focus and quit -----------------------------------------------------
    // One press of the device back key wherever the main scene is loaded: the shop goes
    // back to the main scene, the start quest ignores it, everything else is
    // buttonBackClick.
    static void onBackKey();
    // The first that applies: the settings close, the picker closes, the information panel
    // closes, the reader goes back, the quest list goes back to the choose panel; otherwise
    // the exit dialog, whose yes quits as the platform's quit notice does and moves the
    // game to the background.
    static void buttonBackClick();
    // The platform's focus notices (app/ subscribes them to AppFocus). Logs "Focus changed
    // to True/False"; while the save is loading nothing else happens. Otherwise the ink
    // timer is told (its display goes or comes back) and a lost focus saves the game, so
    // what the player did survives being closed from the background.
    static void onApplicationFocus(bool focus);
    // The game quits: saved, unless the save is still loading (then the file on disk is the
    // newest progress there is).
    static void onApplicationQuit();

private:
    void wireButtons();

    BackKeyHold backKey_;
};

}  // namespace inkvale
