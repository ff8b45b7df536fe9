#pragma once

#include <string_view>

namespace inkvale {

// What a quest row says to the player when it is tapped and when its run comes back: the
// start offers, the out-of-ink offers, the loading screen, the result toasts, the
// congratulation, the rating request, the awards and the sequel offer. Kept together so the
// wording of a run's start and end reads in one place.
//
// A text with a number in it is split where the number goes; the comment above the parts
// shows the whole text, with <n> for a number, <name> for a text and <ю|и|й> for the ending
// of "эссенци" that HelpingUtil::getCorrectPostfix picks for the number.
class QuestTexts {
public:
    // --- Buttons ----------------------------------------------------------------------
    static constexpr std::string_view YES_LABEL = "Да";
    static constexpr std::string_view NO_LABEL = "Нет";
    static constexpr std::string_view CANCEL_LABEL = "Отмена";
    static constexpr std::string_view START_LABEL = "Начать";
    static constexpr std::string_view GO_LABEL = "Перейти";
    static constexpr std::string_view WATCH_LABEL = "Смотреть";

    // The ending of "эссенци" after a number: 1 эссенцию, 2 эссенции, 5 эссенций.
    static constexpr std::string_view ESSENCE_ENDING_ONE = "ю";
    static constexpr std::string_view ESSENCE_ENDING_TWO_TO_FOUR = "и";
    static constexpr std::string_view ESSENCE_ENDING_REST = "й";

    // --- A paid quest not bought yet (titled with the quest's name) --------------------
    // "Вы хотите купить квест за <n> эссенци<ю|и|й>?"
    static constexpr std::string_view BUY_TEXT_BEFORE_PRICE = "Вы хотите купить квест за ";
    static constexpr std::string_view BUY_TEXT_BEFORE_ENDING = " эссенци";
    static constexpr std::string_view BUY_TEXT_END = "?";
    static constexpr std::string_view SPECIAL_CONTENT_TITLE = "Специальный контент";
    static constexpr std::string_view SPECIAL_CONTENT_TEXT =
        "Чтобы открыть этот квест, нужно больше эссенции, Вы хотите перейти в магазин?";

    // --- A locked quest -----------------------------------------------------------------
    static constexpr std::string_view LOCKED_TOAST =
        "Квест заблокирован. Чтобы его открыть - пройдите квест, находящийся выше по списку.";

    // --- Saved progress and bookmarks ---------------------------------------------------
    static constexpr std::string_view CONTINUE_TITLE = "Продолжить";
    // The colour tag of the first text is left open, as it always was.
    static constexpr std::string_view CONTINUE_NOT_PASSED_TEXT =
        "Вы хотите продолжить прохождение квеста с последней попытки?\n"
        "<color=#00000085>(Чернила не требуются)";
    static constexpr std::string_view CONTINUE_PASSED_TEXT =
        "Вы хотите продолжить прохождение квеста с последней попытки?\n"
        "<color=#00000085>(Добавятся очки за новые найденные успешные концовки, предметы "
        "обновятся после прохождения, чернила не требуются)</color>";
    static constexpr std::string_view BOOKMARK_TITLE = "Закладка";
    static constexpr std::string_view BOOKMARK_TEXT =
        "У Вас есть закладка в этом квесте, Вы хотите начать прохождение с нее?";

    // --- Start offers (titled with the quest's name; the body is its teaser + one of these)
    static constexpr std::string_view NORMAL_START_SUFFIX =
        "\n<color=#00000085>(Старт за единицу чернил)</color>";
    // A passed quest that has saved progress, when the player would rather start again.
    static constexpr std::string_view REPLAY_AFTER_PROGRESS_SUFFIX =
        "\n<color=#00000085>(Эта история закончена, но вы можете перепройти ее. Добавятся очки "
        "за новые найденные успешные концовки, можно изменить предметы, чернила не "
        "требуются)</color>";
    static constexpr std::string_view REPLAY_SUFFIX =
        "\n<color=#00000085>(Эта история закончена, но вы можете перепройти ее. Очки не "
        "изменятся, можно изменить предметы, чернила не требуются)</color>";

    // --- Out of ink -----------------------------------------------------------------------
    static constexpr std::string_view NO_INK_TITLE = "Закончились чернила";
    static constexpr std::string_view NO_INK_ENOUGH_ESSENCE_TEXT =
        "Чтобы написать новую историю, нужны чернила. У Вас достаточно эссенции на покупку "
        "чернил, Вы хотите перейти в магазин?";
    static constexpr std::string_view NO_INK_AD_TEXT =
        "Чтобы написать новую историю, нужны чернила. Вы хотите получить эссенцию за просмотр "
        "рекламы?";
    static constexpr std::string_view NO_INK_SHOP_TEXT =
        "Чтобы написать новую историю, нужны чернила. Вы хотите перейти в магазин для покупки?";

    // --- The rewarded video of the out-of-ink offer ----------------------------------
    static constexpr std::string_view AD_NOT_SHOWN_TOAST =
        "Невозможно отобразить рекламу. Возможно отсутствует подключение к интернету или "
        "превышен дневной лимит. Пожалуйста, попробуйте повторить попытку позже.";
    // Its award and message: AwardOccasions::REWARDED_AD_SHOWN.

    // --- The shop -----------------------------------------------------------------------
    static constexpr std::string_view SHOP_FAILED_TOAST =
        "При открытии магазина произошла ошибка. Вы можете перейте в магазин кликнув по "
        "картинке с чернилами.";

    // --- Starting -------------------------------------------------------------------------
    // The loading screen's title; its description is "(" + the quest's name + ")".
    static constexpr std::string_view LOADING_TITLE = "Загрузка Квеста";
    static constexpr std::string_view START_ERROR_TITLE = "Ошибка";
    static constexpr std::string_view START_ERROR_TEXT =
        "Возникла проблема при старте квеста, приносим свои извинения! Чернила были "
        "восстановлены. Отчет об ошибке отправлен, уже работаем над этим...";

    // --- The end of a run ---------------------------------------------------------------
    static constexpr std::string_view FAILED_TOAST = "Вы проиграли. Попробуйте другой путь";
    static constexpr std::string_view ERROR_NOT_PASSED_TOAST =
        "В квесте возникла непредвиденная ошибка! Чернила возвращены. Приносим свои извинения. "
        "Вы можете попробовать другой путь. Уже работаем над этим!";
    static constexpr std::string_view ERROR_PASSED_TOAST =
        "В квесте возникла непредвиденная ошибка! Приносим свои извинения. Вы можете "
        "попробовать другой путь. Уже работаем над этим!";
    // "Вы нашли новую концовку!\n+<n> очков"
    static constexpr std::string_view NEW_END_TOAST_BEFORE_SCORE = "Вы нашли новую концовку!\n+";
    static constexpr std::string_view NEW_END_TOAST_END = " очков";

    // The first pass.
    static constexpr std::string_view CONGRATULATIONS_TITLE = "Поздравляем";
    // "Отлично сработано! Вы прошли квест с первого раза и получаете <n> очков из <n>"
    static constexpr std::string_view FIRST_ATTEMPT_TEXT =
        "Отлично сработано! Вы прошли квест с первого раза и получаете ";
    // "Это было трудно, но вы прошли историю с 10 или больше попыток, поэтому получаете <n>
    // очков из <n>"
    static constexpr std::string_view MANY_ATTEMPTS_TEXT =
        "Это было трудно, но вы прошли историю с ";
    static constexpr std::string_view MANY_ATTEMPTS_COUNT = "10";
    static constexpr std::string_view MANY_ATTEMPTS_AFTER_COUNT =
        " или больше попыток, поэтому получаете ";
    // "Вы прошли историю с <n> попыток, поэтому получаете <n> очков из <n>"
    static constexpr std::string_view ATTEMPTS_TEXT = "Вы прошли историю с ";
    static constexpr std::string_view ATTEMPTS_AFTER_COUNT = " попыток, поэтому получаете ";
    static constexpr std::string_view SCORE_OUT_OF = " очков из ";

    static constexpr std::string_view RATE_QUEST_TITLE =
        "Пожалуйста, помогите нам улучшить игру! Оцените квест:";

    // The awards of a run (new ending, pass, whole series) are AwardOccasions'.

    // --- The sequel -----------------------------------------------------------------------
    static constexpr std::string_view CONTINUATION_TITLE = "Доступно продолжение";

    // --- The items button's text ------------------------------------------------------
    // Then one line per item held: "\n<name> <n> <unit>", or "\n<name> " for a singular one.
    static constexpr std::string_view ITEMS_TEXT_START = "Предметы, полученные в истории: ";
};

}  // namespace inkvale
