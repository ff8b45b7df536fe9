#pragma once

#include <string>
#include <string_view>

namespace inkvale {

// The rating screen's and the profile panel's texts, in one place.
struct RatingTexts {
    static constexpr std::string_view BAD_CONNECTION_TITLE = "Плохое соединение";
    static constexpr std::string_view BAD_CONNECTION_TEXT =
        "Обнаружены неполадки с интернет соединением :( Попробуйте повторить попытку позже.";
    static constexpr std::string_view EXCLUDED_TITLE = "Рейтинг отключен";
    static constexpr std::string_view EXCLUDED_TEXT =
        "Вы были исключены из рейтинга за попытку взлома игры. Если вы считаете, что "
        "произошла ошибка, или у вас есть какие-то вопросы - напишите, пожалуйста, нам на "
        "почту, мы все проверим и поможем вам!";
    static constexpr std::string_view MAINTENANCE_TITLE = "Технические работы на сервере";
    static constexpr std::string_view MAINTENANCE_TEXT =
        "Скоро все снова заработает :) Приносим свои извинения за предоставленные неудобства!";
    static constexpr std::string_view WELCOME_BACK_TITLE = "С возвращением!";
    static constexpr std::string_view ROSE_TEXT =
        "Со своего последнего визита, Вы поднялись в рейтинге на +";
    static constexpr std::string_view ROSE_END = ", поздравляем!";
    static constexpr std::string_view FELL_TEXT =
        "Со своего последнего визита, Вы упали в рейтинге на ";
    static constexpr std::string_view FELL_END = " :(";
    // "позици" and its endings for one, two to four and the rest.
    static constexpr std::string_view POSITION_STEM = " позици";
    static constexpr std::string_view POSITION_ONE = "ю";
    static constexpr std::string_view POSITION_TWO_TO_FOUR = "и";
    static constexpr std::string_view POSITION_REST = "й";

    static constexpr std::string_view PROFILE_HEADER = "Профиль игрока: ";

    // A text from the backend (a nick, a statistic) as a label shows it: the label reads
    // colour and bold tags, so every "<" becomes the look-alike "‹" and another player's
    // nick cannot paint the screen or hide itself.
    static std::string plain(std::string_view fromServer);
};

}  // namespace inkvale
