#pragma once

#include <string_view>

namespace inkvale {

// The texts the main screen shows the player: its toasts, its dialogs and the letter of the
// social button.
namespace MainScreenTexts {

inline constexpr std::string_view UNEXPECTED_ERROR_TOAST =
    "Возникла непредвиденная ошибка. Попробуйте перезапустить приложение. Отчет отправлен, уже "
    "работаем над этим!";

// The help buttons.
inline constexpr std::string_view TOTAL_SCORE_TOAST = "Общее количество очков";
inline constexpr std::string_view SCENARIO_SCORE_TOAST =
    "Ваши очки за все пройденные квесты в этой истории";
inline constexpr std::string_view LEARNING_TITLE = "Обучение";
inline constexpr std::string_view LEARNING_TEXT = "Вы уверены, что хотите пройти обучение еще раз?";
inline constexpr std::string_view LOCKED_SCENARIO_TOAST =
    "Доступ к этой истории заблокирован, необходимо купить пропуск в описании истории (кнопка "
    "[i])";
inline constexpr std::string_view WRONG_INDEX_TOAST = "Неправильный индекс ";

// The exit dialog of the back key.
inline constexpr std::string_view EXIT_TITLE = "Выход";
inline constexpr std::string_view EXIT_TEXT = "Вы уверены, что хотите выйти?";

// The prequel again, for essence.
inline constexpr std::string_view PREQUEL_TITLE = "Предыстория";
inline constexpr std::string_view PREQUEL_TEXT =
    "Вы хотите пройти квест-предысторию, чтобы получить свой аватар и ник? Стоимость 30 "
    "эссенций.";
inline constexpr int PREQUEL_PRICE = 30;
inline constexpr std::string_view PREQUEL_CONTEXT = "PreQuestStartPrice";
inline constexpr std::string_view NOT_ENOUGH_ESSENCE_TOAST = "Недостаточно эссенции";

// The social button's letter. The three links (the game's pages on three social networks)
// head the letter and close it again, for whoever reads it to the end.
inline constexpr std::string_view LETTER_TITLE = "Дорогой друг";
inline constexpr std::string_view LETTER_TEXT =
    "<link=\"id_1\"><color=#8B4F2F><b>Наша группа</b></color></link>   "
    "<link=\"id_2\"><color=#8B4F2F><b>Новости</b></color></link>   "
    "<link=\"id_3\"><color=#8B4F2F><b>Видео</b></color></link>\n\n"
    "Спасибо, что вы с нами! Inkvale — бесплатная игра: каждую историю в ней можно пройти до "
    "последней страницы, не заплатив ни рубля. Её пишут и рисуют несколько человек, которые "
    "любят книги-игры так же, как, надеемся, любите их вы.\n\n"
    "Чтобы чернила не пересыхали, а новые главы выходили, в игре есть немного рекламы. Мы "
    "показываем её как можно реже и никогда — посреди страницы. Если она вам всё же мешает, "
    "рекламу можно отключить насовсем в магазине, и этим вы очень поддержите авторов.\n\n"
    "Заглядывайте на наши страницы: там мы первыми рассказываем о новых историях, спрашиваем "
    "совета и читаем каждое ваше письмо. Напишите, какая история вам понравилась, а какая нет, "
    "— от этого зависит, что мы сочиним дальше.\n\n"
    "До встречи на страницах!\n"
    "Команда Inkvale\n\n"
    "<link=\"id_1\"><color=#8B4F2F><b>Наша группа</b></color></link>   "
    "<link=\"id_2\"><color=#8B4F2F><b>Новости</b></color></link>   "
    "<link=\"id_3\"><color=#8B4F2F><b>Видео</b></color></link>";

}  // namespace MainScreenTexts

}  // namespace inkvale
