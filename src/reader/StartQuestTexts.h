#pragma once

#include <array>
#include <string_view>

namespace inkvale {

// What the start quest's screen says to the player, in one place: the opening lines over the
// dark panel, the skip dialog, the answers the start reader adds and the text it puts on the
// step where the player's name takes shape.
class StartQuestTexts {
public:
    static constexpr std::string_view QUEST_NAME = "Стартовый квест";

    // The opening lines, in the order they fade in.
    static constexpr std::array<std::string_view, 7> OPENING_LINES = {
        "Что происходит?",
        "Ничего не вижу... Почему так темно?",
        "И что это была за вспышка? Неужели...",
        "НЕУЖЕЛИ ЭТО СМЕРТЬ?",
        "НЕТ, НЕТ, НЕТ!!! Почему?",
        "Я хочу выбраться! Кто-нибудь!",
        "что?... кажется что-то происходит...",
    };

    // The answer of an end step, and of the step a work-in-progress answer leads to.
    static constexpr std::string_view FINISH_ANSWER = "Начать свою историю!";
    static constexpr std::string_view UNFINISHED_ANSWER = "Закончить квест";

    // The answer that opens the nick panel, compared exactly.
    static constexpr std::string_view NICK_ANSWER = "меня зовут...";

    // Step 60's text, around the nick as typed.
    static constexpr std::string_view NICK_STEP_BEFORE =
        "Закрыв глаза, вы пытаетесь собраться с мыслями. Осколки памяти формируют образ, он "
        "приобретает очертания, образуя собой надпись: \"";
    static constexpr std::string_view NICK_STEP_AFTER =
        "\", - мысленно прочитав её, вы чувствуете удовлетворённость.";

    static constexpr std::string_view SKIP_TITLE = "Пропустить предысторию";
    static constexpr std::string_view SKIP_TEXT =
        "Вы хотите пропустить предысторию и перейти к игре (Вы сможете перепройти её)?";
    static constexpr std::string_view SKIP_YES = "Да";
    static constexpr std::string_view SKIP_NO = "Отмена";

    // The start quest could not be shown: the player goes back to the main screen.
    static constexpr std::string_view LOAD_FAILED_TITLE = "Ошибка";
    static constexpr std::string_view LOAD_FAILED_TEXT =
        "Не удалось открыть предысторию. Игра вернётся в главное меню, эссенция возвращена.";
};

}  // namespace inkvale
