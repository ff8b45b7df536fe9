#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

class Element;

// Sign-in, log-out and the account panel of the settings ("PanelAccount"). Its state (who
// is signed in) is the Process's.
class AuthenticationControl {
public:
    AuthenticationControl() = delete;

    static constexpr std::string_view PANEL_ACCOUNT = "PanelAccount";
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

    [[nodiscard]] static bool isAuthenticated();
    // The signed-in account's player id, for the account save's file name; absent when
    // nobody is signed in.
    [[nodiscard]] static std::optional<std::string> playerId();

    // Finds "PanelAccount" in the scene and subscribes to the service's sign-in events.
    static void setUpAccountPanel();
    static void authorizeIfNeededAndLoad();
    static void initAuthentication();
    static void showSignInMessage();
    static void accountButtonClick();
    static void showAccountLogOutMessage();
    static void logOut();
    static void authenticationSucceeded();
    static void authenticationFailed();
    static void setAccountName(Element& panel);
    static void setImage(Element& panel);
};

}  // namespace inkvale
