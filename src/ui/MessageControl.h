#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "DialogBoxImageEnum.h"
#include "DialogTheme.h"
#include "TScenes.h"
#include "platform/HookBinding.h"
#include "platform/log/MessageAlignment.h"

namespace inkvale {

class Element;
class MessageControlPresenters;

// The game's two kinds of message, one of each per open scene: a toast (a short text over
// the screen that holds, fades and goes by itself) and a modal dialog box (title, scrolling
// rich-text body, a yes button with an optional picture, an optional no button). Whenever
// the game switches scenes both are rebuilt inside the new scene's main canvas from the
// templates "Prefabs/CanvasMessage" and "Prefabs/CanvasDialogBox".
//
// All state belongs to the current Process. The toast fades on the current GameLoop's
// frames (registered when the components are first built), so it runs on virtual time in
// tests and headless runs.
class MessageControl {
public:
    MessageControl() = delete;

    static constexpr std::string_view MESSAGE_LAYER = "MessageLayer";
    static constexpr std::string_view MESSAGE_PREFAB = "Prefabs/CanvasMessage";
    static constexpr std::string_view DIALOGBOX_PREFAB = "Prefabs/CanvasDialogBox";
    static constexpr std::string_view GOLD_INK_PREFAB = "Prefabs/GoldItems/GoldInk";
    static constexpr std::string_view GOLD_BOOKMARK_PREFAB = "Prefabs/GoldItems/GoldBookmark";
    static constexpr std::string_view GOLD_EYE_PREFAB = "Prefabs/GoldItems/GoldEye";
    static constexpr std::string_view INK_IMAGE = "Images/Interface/MainScreen/StatsPanel/Inc";
    static constexpr std::string_view TIME_IMAGE = "Images/Interface/Shop/clock_progress";
    static constexpr std::string_view MONEY_IMAGE = "Images/Interface/Shop/Money";
    static constexpr std::string_view BOOKMARK_IMAGE =
        "Images/Interface/MainScreen/StatsPanel/bookmark";
    static constexpr std::string_view EYE_IMAGE = "Images/Interface/MainScreen/StatsPanel/eye";

    static constexpr std::string_view YES_LABEL = "Да";
    static constexpr std::string_view NO_LABEL = "Отмена";
    static constexpr std::string_view OK_LABEL = "Ok";

    // Seconds of fading, and the least seconds a toast holds before it fades.
    static constexpr double DURATION = 1.5;
    static constexpr double STILL_MINIMAL_DURATION = 0.5;
    // Extra seconds of holding per character of the text.
    static constexpr double STILL_PER_CHARACTER = 0.04;

    // Child paths inside the dialog box template.
    static constexpr std::string_view TITLE_PATH = "Panel/Panel/PanelTitle/Text";
    static constexpr std::string_view BODY_PATH = "Panel/Panel/PanelText/Text";
    static constexpr std::string_view BODY_SCROLL_PATH = "Panel/Panel/PanelText";
    static constexpr std::string_view YES_PATH = "Panel/Panel/PanelButtons/ButtonYes/Text";
    static constexpr std::string_view NO_PATH = "Panel/Panel/PanelButtons/ButtonNo/Text";
    static constexpr std::string_view YES_IMAGE_PATH = "Panel/Panel/PanelButtons/ButtonYes/Image";

    // --- Toast ------------------------------------------------------------------------
    // Shows the toast: it holds 0.5 s + 0.04 s per character (code points), then fades
    // over 1.5 s. A new toast while one shows replaces its text and restarts its times.
    // A failure (no toast in the open scene) is logged as an error with report.
    static void showToastMessage(std::string_view text);
    // Ends the toast at once.
    static void hideToastMessage();
    // The same as hideToastMessage (the dialog box is not touched); the reader calls it when
    // an answer is chosen. A failure is logged "Error during hiding message box.".
    static void hideMessageBox();

    // --- Dialog box -------------------------------------------------------------------
    // A dialog with "Да" and "Отмена"; no does nothing but close it.
    static void showDialog(std::string_view title, std::string_view body,
                           std::function<void()> yesAction,
                           DialogBoxImageEnum picture = DialogBoxImageEnum::EMPTY,
                           MessageAlignment alignment = MessageAlignment::CENTER);
    // The full dialog. The box is hidden before either action runs, so an action that opens
    // another dialog leaves that one on screen. `noAction` may be empty.
    static void showDialog(std::string_view title, std::string_view body, std::string_view yesLabel,
                           std::string_view noLabel, std::function<void()> yesAction,
                           std::function<void()> noAction,
                           DialogBoxImageEnum picture = DialogBoxImageEnum::EMPTY,
                           MessageAlignment alignment = MessageAlignment::CENTER);
    // A box with one "Ok" button and no picture. Ok runs the action (may be empty) and then
    // hides the box, so a dialog the action opens is hidden with it.
    static void showMessageBox(std::string_view title, std::string_view body,
                               std::function<void()> yesAction,
                               MessageAlignment alignment = MessageAlignment::CENTER);
    static void showMessageBox(std::string_view title, std::string_view body);
    // Replaces the title of the box.
    static void setTitle(std::string_view text);

    // --- Scenes -----------------------------------------------------------------------
    // Rebuilds the toast and the box inside the scene's main canvas, drawn by the scene's
    // camera (QuestScene: "Quest Camera"/"CanvasMiniQuest", ScenarioScene: "Main Camera"/
    // "CanvasMain", ShopScene: "ShopCamera"/"Shop", RatingScene: "ScoreCamera"/
    // "CanvasRating", StartQuestScene: "StartQuestCamera"/"StartQuestCanvas"). Fails with a
    // GameError "Undefined scene name: ", "Not found camera with name: " or "Not found
    // canvas with name: " and the name; the old components are gone then.
    static void instantiateForNewScene(TScenes scene);
    // What the main scene does when it first starts: no toast in progress, components
    // built for ScenarioScene.
    static void startMainScene();

    // The element of a scene's main canvas over which its toasts show, when it has one
    // (the reader keeps them clear of its answers); without it the toast sits low on the
    // screen as its template places it.
    static constexpr std::string_view TOAST_AREA = "ToastArea";

    // Colours the open scene's box and toast (kept for the rest of the scene: rebuilding
    // for a new scene starts again from DialogTheme::houseColors()).
    static void setTheme(const DialogTheme& theme);
    [[nodiscard]] static const DialogTheme& theme();

    [[nodiscard]] static std::string_view cameraName(TScenes scene);
    [[nodiscard]] static std::string_view mainCanvasName(TScenes scene);

    // --- The gold variants ------------------------------------------------------------
    // Whether a picture is shown in its gold form (the preferences GOLD_INK, GOLD_BOOKMARK,
    // GOLD_EYE); asked for INK, BOOKMARK and EYE each time a dialog shows. Bound by app/
    // with a GoldQueryBinding; with none bound (or an empty one), never gold.
    struct GoldQuery {
        std::function<bool(DialogBoxImageEnum)> isGold;
    };
    using GoldQueryBinding = HookBinding<GoldQuery>;

    // --- Ports --------------------------------------------------------------------------
    // The message box and toast ports (MessageBoxPresenter, ToastPresenter) served by this
    // controller, owned by the current Process. app/ binds them as the logger's message
    // boxes (Binding<MessageBoxPresenter>, replacing the recorder) and the quest engine's
    // toasts (Binding<ToastPresenter>).
    [[nodiscard]] static MessageControlPresenters& presenters();

    // --- Reading (tests, tools) -------------------------------------------------------
    [[nodiscard]] static bool isToastShowing();
    // Seconds left before the fade starts, and left in the fade.
    [[nodiscard]] static double toastStillTime();
    [[nodiscard]] static double toastFadeTimeLeft();
    // The built components of the open scene, or null.
    [[nodiscard]] static Element* toastElement();
    [[nodiscard]] static Element* dialogBoxElement();
    // The gold template shown on the yes button, or null.
    [[nodiscard]] static Element* goldPictureElement();

    // One frame of the toast's fade. Called by the loop each frame; public for the rare
    // caller that drives time by hand.
    static void update(double deltaSeconds);
};

}  // namespace inkvale
