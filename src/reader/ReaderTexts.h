#pragma once

#include <string_view>

namespace inkvale {

// What the reader screen (MQR and its settings panel) says to the player: toasts, dialog titles and
// texts, button labels. They are kept together so the screen's wording can be read and checked in
// one place.
//
// A text with a number in it is split where the number goes; the comment above the parts
// shows the whole text, with <n> for the number and <ю|и|й> for the ending of "эссенци" that
// HelpingUtil::getCorrectPostfix picks for that number from the ESSENCE_ENDING_ texts.
class ReaderTexts {
public:
    // --- Buttons used by several dialogs ----------------------------------------------
    static constexpr std::string_view YES_LABEL = "Да";
    static constexpr std::string_view NO_LABEL = "Нет";
    static constexpr std::string_view CANCEL_LABEL = "Отмена";

    // The ending of "эссенци" after a number: 1 эссенцию, 2 эссенции, 5 эссенций.
    static constexpr std::string_view ESSENCE_ENDING_ONE = "ю";
    static constexpr std::string_view ESSENCE_ENDING_TWO_TO_FOUR = "и";
    static constexpr std::string_view ESSENCE_ENDING_REST = "й";

    // --- The back-to-menu button (BackButtonClickedInQuestAttacher) ---------------------
    static constexpr std::string_view BACK_TO_MENU_TITLE = "В меню";
    static constexpr std::string_view BACK_TO_MENU_TEXT =
        "Вы уверены что хотите вернуться в меню и продолжить этот квест позже?\n"
        "<color=#00000085>(Прогресс квеста сохранится. Для продолжения чернила не "
        "потребуются)</color>";

    // --- A reader scene the style cannot be applied to (QuestStyleSetting) ------------
    static constexpr std::string_view STYLE_ERROR_TITLE = "Ошибка";
    static constexpr std::string_view STYLE_ERROR_TEXT =
        "К сожалению возникла непредвиденная ошибка при загрузке квеста. Игра будет возвращена "
        "в главное меню. Отчет об ошибке отправлен, приносим свои извинения. Мы уже работает "
        "над этим!";

    // --- Answers ----------------------------------------------------------------------
    // The only answer of a step none of whose answers is open; it ends the run as an error.
    static constexpr std::string_view ERROR_BUTTON_TEXT = "[Возникла непредвиденная ошибка]";

    // --- The reading frame ------------------------------------------------------------
    // Over the text: "Глава 2. Остров без имени" (the quest's name alone when its place in
    // the scenario is not known), and "1 из 3" while the text fills more than a page.
    static constexpr std::string_view CHAPTER_PREFIX = "Глава ";
    static constexpr std::string_view CHAPTER_SEPARATOR = ". ";
    static constexpr std::string_view PAGE_OF = " из ";

    // --- The look of an end step -------------------------------------------------------
    static constexpr std::string_view ENDING_SUCCESS_TITLE = "Успешный финал";
    static constexpr std::string_view ENDING_FAILURE_TITLE = "Неудачный финал";
    // What the run brought and cost: "<b>Получено:</b> старая карта, 8 дублонов".
    static constexpr std::string_view ENDING_GAINED = "<b>Получено:</b> ";
    static constexpr std::string_view ENDING_LOST = "<b>Потеряно:</b> ";
    static constexpr std::string_view ENDING_NOTHING_CHANGED = "Ни находок, ни потерь.";
    static constexpr std::string_view ENDING_LIST_SEPARATOR = ", ";

    // --- Error report -----------------------------------------------------------------
    static constexpr std::string_view ALREADY_REPORTED_TOAST =
        "Вы уже отправляли отчет об ошибке на этой странице.";
    static constexpr std::string_view REPORT_TITLE = "Нашли ошибку?";
    static constexpr std::string_view REPORT_TEXT =
        "Вы хотите отправить отчет об ошибке на данной странице? (опечатка, логическая ошибка, "
        "повторение текста, неправильно работают предметы и тд). Пожалуйста, не шлите отчет, "
        "если не уверены в его необходимости. В ином случае - мы обязательно его получим и "
        "исправим!";
    static constexpr std::string_view REPORT_YES = "Отправить";
    static constexpr std::string_view REPORT_NO = "Нет";
    static constexpr std::string_view REPORT_SENT_TOAST =
        "Сообщение отправлено, спасибо! Вы помогаете делать игру лучше :)";

    // --- Bookmarks --------------------------------------------------------------------
    static constexpr std::string_view BOOKMARKS_TIP =
        "Это закладки. Они позволяют начать квест с определенного места при новом старте. "
        "Можно приобрести в магазине.";
    static constexpr std::string_view BOOKMARK_IN_PREVIEW_TOAST =
        "Нельзя оставить закладку в еще не произошедших событиях";
    static constexpr std::string_view BOOKMARK_ALREADY_HERE_TOAST =
        "У вас уже имеется закладка в данном шаге";
    static constexpr std::string_view NEW_BOOKMARK_TITLE = "Новая закладка";
    // Asked when the quest already has a bookmark; answered YES_LABEL or CANCEL_LABEL.
    static constexpr std::string_view REPLACE_BOOKMARK_TEXT =
        "Можно иметь лишь 1 закладку в квесте. Вы уверены, что хотите поставить здесь новую "
        "закладку, удалив старую?";
    static constexpr std::string_view PLACE_BOOKMARK_TEXT =
        "Оставьте закладку на этом шаге и, если проиграете, то сможете вернуться сразу к "
        "этому месту! Вы хотите оставить здесь закладку?";
    // "У вас нет закладок в данный момент. Вы хотите купить 2 закладки за <n> эссенци<ю|и|й>?"
    static constexpr std::string_view BUY_BOOKMARKS_TEXT_BEFORE_COST =
        "У вас нет закладок в данный момент. Вы хотите купить 2 закладки за ";
    static constexpr std::string_view BUY_BOOKMARKS_TEXT_AFTER_COST = " эссенци";
    static constexpr std::string_view BUY_BOOKMARKS_TEXT_END = "?";
    static constexpr std::string_view BOOKMARKS_BOUGHT_TOAST = "Вы купили 2 закладки!";

    // --- Eyes -------------------------------------------------------------------------
    static constexpr std::string_view EYES_TIP =
        "Это всевидящее око. Оно позволяет увидеть подсказку о том, что вас ждет за очередным "
        "выбором... Можно приобрести в магазине.";
    static constexpr std::string_view EYE_ON_FINAL_STEP_TOAST = "Вы видите кромешную пустоту...";
    static constexpr std::string_view USE_EYE_TITLE = "Узнать будущее";
    static constexpr std::string_view USE_EYE_TEXT =
        "Вы хотите использовать 1 всевидящее око, чтобы узнать что вас ждет при данном "
        "выборе?";
    static constexpr std::string_view EYES_RUN_OUT_TITLE = "Око не открывается";
    // "У вас закончилось всевидящее око, Вы хотите приобрести 3 за <n> эссенци<ю|и|й>?"
    static constexpr std::string_view BUY_EYES_TEXT_BEFORE_COST =
        "У вас закончилось всевидящее око, Вы хотите приобрести 3 за ";
    static constexpr std::string_view BUY_EYES_TEXT_AFTER_COST = " эссенци";
    static constexpr std::string_view BUY_EYES_TEXT_END = "?";
    static constexpr std::string_view EYES_BOUGHT_TOAST = "Вы купили 3 всевидящих ока!";
    // The only answer while the eye previews a step, and the toast of its eye.
    static constexpr std::string_view EYE_BACK_BUTTON_TEXT = "[Вернуться назад]";
    static constexpr std::string_view EYE_BACK_TOAST = "Это вернет вас назад";

    // --- Essence short for bookmarks or eyes --------------------------------------------
    static constexpr std::string_view BUY_ESSENCE_TITLE = "Покупка эссенции";
    // "У вас нет закладок в данный момент. Вы хотите приобрести <n> эссенций, чтобы потом
    // получить закладки?"
    static constexpr std::string_view ESSENCE_FOR_BOOKMARKS_TEXT_BEFORE_AMOUNT =
        "У вас нет закладок в данный момент. Вы хотите приобрести ";
    static constexpr std::string_view ESSENCE_FOR_BOOKMARKS_TEXT_AFTER_AMOUNT =
        " эссенций, чтобы потом получить закладки?";
    // "У вас нет Всевидящего Ока в данный момент. Вы хотите купить приобрести <n> эссенций,
    // чтобы потом получить Всевидящее Око?"
    static constexpr std::string_view ESSENCE_FOR_EYES_TEXT_BEFORE_AMOUNT =
        "У вас нет Всевидящего Ока в данный момент. Вы хотите купить приобрести ";
    static constexpr std::string_view ESSENCE_FOR_EYES_TEXT_AFTER_AMOUNT =
        " эссенций, чтобы потом получить Всевидящее Око?";
    // "Вы купили <n> эссенций!"
    static constexpr std::string_view ESSENCE_BOUGHT_TOAST_BEFORE_AMOUNT = "Вы купили ";
    static constexpr std::string_view ESSENCE_BOUGHT_TOAST_AFTER_AMOUNT = " эссенций!";

    // --- The offer of a failing ending ------------------------------------------------
    static constexpr std::string_view OFFER_TITLE = "Неудачный поворот";
    // "Это проигрышная концовка. Вы хотите продолжить квест с последней развилки за
    // <color=#22179e><b><n></b></color> эссенци<ю|и|й>? (Внимание! Возврат к последней
    // развилке не гарантирует наличие успешного исхода!)"
    static constexpr std::string_view OFFER_ESSENCE_TEXT_BEFORE_COST =
        "Это проигрышная концовка. Вы хотите продолжить квест с последней развилки за "
        "<color=#22179e><b>";
    static constexpr std::string_view OFFER_ESSENCE_TEXT_AFTER_COST = "</b></color> эссенци";
    static constexpr std::string_view OFFER_ESSENCE_TEXT_END =
        "? (Внимание! Возврат к последней развилке не гарантирует наличие успешного исхода!)";
    static constexpr std::string_view OFFER_ESSENCE_YES = "Продолжить";
    static constexpr std::string_view OFFER_AD_TEXT =
        "Это проигрышная концовка. Вы хотите посмотреть рекламу, чтобы продолжить квест с "
        "последней развилки? (Внимание! Возврат к последней развилке не гарантирует наличие "
        "успешного исхода!)";
    static constexpr std::string_view OFFER_AD_YES = "Посмотреть";
    static constexpr std::string_view OFFER_NO = "Нет";
    static constexpr std::string_view AD_FAILED_TITLE = "Ошибка";
    static constexpr std::string_view AD_FAILED_TEXT =
        "При показе рекламы возникла ошибка. Пожалуйста, проверьте свое подключение к "
        "интернету, либо превышен дневной лимит.";
};

}  // namespace inkvale
