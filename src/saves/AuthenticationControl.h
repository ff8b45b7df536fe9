#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HookBinding.h"

namespace inkvale {

class Element;

// Sign-in, log-out and the account panel of the settings ("PanelAccount"). Its state (who
// is signed in, the service whose sign-in events it follows) is the Process's. The cloud
// service is the one bound in the Process (CloudServices::current()).
class AuthenticationControl {
public:
    AuthenticationControl() = delete;

    // The account panel (the layout "Prefabs/PanelAccount"): the account's name in "Text",
    // the button's icon in "Image"; the panel itself is the button.
    static constexpr std::string_view PANEL_ACCOUNT = "PanelAccount";
    static constexpr std::string_view PANEL_TEXT = "Text";
    static constexpr std::string_view PANEL_IMAGE = "Image";
    static constexpr std::string_view PANEL_NOT_FOUND = "PanelAccount object not found!";
    static constexpr std::string_view ACCOUNT_NAME_FAILED = "Error during setting account name";
    static constexpr std::string_view ACCOUNT_IMAGE_FAILED = "Error during setting account image";
    static constexpr std::string_view LOADING_TITLE = "Загрузка";
    static constexpr std::string_view LOADING_TEXT =
        "(скорость загрузки может зависеть от скорости интернета)";
    static constexpr std::string_view SIGN_IN_TITLE = "Авторизация";
    static constexpr std::string_view SIGN_IN_TEXT_START = "Вы хотите подключить свой ";
    static constexpr std::string_view SIGN_IN_PLATFORM = "google ";
    static constexpr std::string_view SIGN_IN_TEXT_END =
        "аккаунт для сохранения прогресса игры и покупок на сервере? (Рекомендуется)\nПри игре "
        "без подключенного аккаунта существует риск потери прогресса и покупок в игре.\nВы "
        "можете сменить/выйти/войти в свой аккаунт в настройках игры в любой момент.\n";
    static constexpr std::string_view YES = "Да";
    static constexpr std::string_view NO = "Нет";
    static constexpr std::string_view LOGOUT_TITLE = "Логаут";
    static constexpr std::string_view LOGOUT_TEXT_START = "Вы хотите отвязать аккаунт - ";
    static constexpr std::string_view LOGOUT_TEXT_END = "?";
    static constexpr std::string_view UNBIND = "Отвязать";
    static constexpr std::string_view UNBIND_TITLE = "Отвязка";
    static constexpr std::string_view UNBIND_TEXT =
        "Вы хотите оставить прогресс на отвязываемом аккаунте? (Сохранение останется на "
        "аккаунте. Если выберете \"Нет\", то сохранение удалится с аккаунта и станет локальным "
        "на текущем устройствe)";
    static constexpr std::string_view LOGGED_OUT_TOAST = "Аккаунт отвязан";
    static constexpr std::string_view WELCOME_TOAST = "Добро пожаловать ";
    static constexpr std::string_view FAILED_TITLE = "Ошибка";
    static constexpr std::string_view FAILED_TEXT =
        "Авторизация была отменена или произошла ошибка, аккаунт не подключен. Пожалуйста, "
        "проверьте Ваше интернет соединение и повторите попытку позже из настроек игры.";
    static constexpr std::string_view NOT_BOUND = "Аккаунт не привязан";
    static constexpr std::string_view SIGNED_IN_ICON = "Images/Interface/universal/close_but";
    static constexpr std::string_view SIGNED_OUT_ICON =
        "Images/Interface/MainScreen/ScenarioInfo/button_info";

    // The settings panel the account panel belongs to, closed before a log-out that keeps
    // the progress on the account. Bound by the screen that owns that panel; with none
    // bound there is nothing to close.
    struct SettingsPanel {
        std::function<void()> close;
    };
    using SettingsPanelBinding = HookBinding<SettingsPanel>;

    [[nodiscard]] static bool isAuthenticated();
    // The signed-in account's player id (the cloud service's current player), for the
    // account save's file name; absent when nobody is signed in.
    [[nodiscard]] static std::optional<std::string> playerId();
    // The signed-in account's name as shown; absent when nobody is signed in.
    [[nodiscard]] static std::optional<std::string> userName();

    // Finds "PanelAccount" among the loaded scenes, wires its button to accountButtonClick
    // and refreshes it; logs PANEL_NOT_FOUND when there is none. Then, in any case,
    // follows the bound service's sign-in events (once per service, so setting the panel up
    // again adds nothing).
    static void setUpAccountPanel();
    // At start: signs in again when the player was signed in last time (USER_AUTHORIZED),
    // otherwise loads the game at once.
    static void authorizeIfNeededAndLoad();
    // The loading screen, then the service's sign-in; its outcome arrives as
    // authenticationSucceeded or authenticationFailed. A sign-in that cannot even start
    // (no service bound) is a failed one.
    static void initAuthentication();
    static void showSignInMessage();
    static void accountButtonClick();
    static void showAccountLogOutMessage();
    // Signs out and reloads the game from the default save.
    static void logOut();
    static void authenticationSucceeded();
    static void authenticationFailed();
    // The account's name (or NOT_BOUND) in the panel's "Text", and the icon in its "Image".
    // A panel without them is logged (ACCOUNT_NAME_FAILED, ACCOUNT_IMAGE_FAILED).
    static void setAccountName(Element& panel);
    static void setImage(Element& panel);
};

}  // namespace inkvale
