/*
 * Holds the shop's Russian wording as compile-time string views. Goods come as title, subtitle and
 * question; the progress toasts are fragments meant to be joined around numbers; the last two
 * constants are matched against store titles instead of being shown. Amounts are typed into the
 * wording, so they do not follow the costs and steps in ShopControl and have to be changed
 * together with them.
 */
#pragma once

#include <string_view>

namespace inkvale {

// Every text the shop shows the player, in one place.
namespace ShopTexts {

// Goods: title, subtitle and the confirmation question of each.
inline constexpr std::string_view AD_WATCH_TITLE = "Посмотреть рекламу";
// The 10 here and in the question repeats ShopControl::REWARDED_AD_ESSENCE. The noun depends on
// the number: 10 takes "эссенций", but 3 would take "эссенции", so a new amount may need a new
// ending as well.
inline constexpr std::string_view AD_WATCH_SUBTITLE = "+ 10 эссенций за просмотр";
inline constexpr std::string_view AD_WATCH_QUESTION =
    "Вы хотите получить 10 эссенций за просмотр рекламы?";
inline constexpr std::string_view AD_BLOCK_TITLE = "Убрать рекламу";
inline constexpr std::string_view AD_BLOCK_SUBTITLE = "Навсегда!!!";
inline constexpr std::string_view AD_BLOCK_QUESTION =
    "Вы хотите купить отключение рекламы перед квестами?";
inline constexpr std::string_view MEGA_BUNDLE_TITLE = "Набор \"Играй свободно\"";
// The 25% is fixed text, while the price is ShopControl::MEGA_BUNDLE_COST; changing that price or
// the cost of the goods inside can make this line untrue.
inline constexpr std::string_view MEGA_BUNDLE_SUBTITLE = "Все товары для чернил со скидкой 25%";
// Promises four effects, which the bundle's buy action has to match. Adjacent literals join with
// nothing between them, so the "- " closing the first piece is the bullet of the second.
inline constexpr std::string_view MEGA_BUNDLE_QUESTION =
    "Вы хотите купить данный набор?\nВы получите:\n - Отключение рекламы перед квестами\n - "
    "Минимальное время восстановления чернил\n - Максимальная колба\n - Колба сразу заполнится "
    "чернилами до максимума";
inline constexpr std::string_view TIME_CUT_TITLE = "Время";
// One minute is ShopControl::TIME_CUT_STEP_SECONDS, 60 seconds; a step of 120 would read "-2
// минуты" here and need the question changed too.
inline constexpr std::string_view TIME_CUT_SUBTITLE = "-1 минута";
inline constexpr std::string_view TIME_CUT_QUESTION =
    "Вы хотите купить уменьшение времени перезарядки чернил на 1 минуту?";
inline constexpr std::string_view BOTTLE_TITLE = "Колба";
inline constexpr std::string_view BOTTLE_SUBTITLE = "+1 к максимуму";
inline constexpr std::string_view BOTTLE_QUESTION =
    "Вы хотите увеличить максимальное число хранимых чернил на 1?";

inline constexpr std::string_view GOLD_EYE_TITLE = "Золотое око";
inline constexpr std::string_view GOLD_EYE_SUBTITLE = "Бесконечное всевидящее око";
// Its opening sentences also stand in EYES_QUESTION, so rewording the description means editing
// both.
inline constexpr std::string_view GOLD_EYE_QUESTION =
    "Всевидящее око позволяет заглянуть на шаг вперед в любой момент квеста. Отличный способ "
    "избежать неожиданного исхода. Этот предмет всегда будет под рукой, словно Оракул на Вашей "
    "службе!\nВы хотите купить золотое всевидящее око?";
inline constexpr std::string_view EYES_TITLE = "Всевидящее око";
// The count appears again in the question, and the word agrees with it: 3 takes "штуки", 5 would
// take "штук".
inline constexpr std::string_view EYES_SUBTITLE = "+3 штуки";
inline constexpr std::string_view EYES_QUESTION =
    "Всевидящее око позволяет заглянуть на шаг вперед в любой момент квеста. Отличный способ "
    "избежать неожиданного исхода!\nВы хотите купить 3 всевидящих ока?";
inline constexpr std::string_view GOLD_BOOKMARK_TITLE = "Золотая закладка";
inline constexpr std::string_view GOLD_BOOKMARK_SUBTITLE = "Бесконечные закладки";
inline constexpr std::string_view GOLD_BOOKMARK_QUESTION =
    "Поставьте закладу в любое место квеста, откуда желаете начать в следующий раз! Эта закладка "
    "никогда не износится!\nВы хотите купить золотую закладку?";
inline constexpr std::string_view BOOKMARKS_TITLE = "Закладки";
// Two bookmarks, as in the name COST_2_BOOKMARKS; the question repeats the number, so a different
// pack size touches both texts.
inline constexpr std::string_view BOOKMARKS_SUBTITLE = "+2 штуки";
inline constexpr std::string_view BOOKMARKS_QUESTION =
    "Поставьте закладу в любое место квеста, откуда желаете начать в следующий раз!\nВы хотите "
    "купить 2 закладки?";
inline constexpr std::string_view GOLD_INK_TITLE = "Золотые чернила";
inline constexpr std::string_view GOLD_INK_SUBTITLE = "Бесконечные чернила";
inline constexpr std::string_view GOLD_INK_QUESTION =
    "Время больше не властно над Вами - играйте в квесты без ограничений!\nВы хотите купить "
    "золотые чернила?";
inline constexpr std::string_view INK_TITLE = "Чернила";
// Three inks, repeated in the question as "3 чернила"; a pack of 6 would read "+6 штук" and "6
// чернил".
inline constexpr std::string_view INK_SUBTITLE = "+3 штуки";
inline constexpr std::string_view INK_QUESTION =
    "Чернила позволяют писать истории!\nВы хотите купить 3 чернила?";

// Buying.
inline constexpr std::string_view BUY_DIALOG_TITLE = "Приобретение товара";
inline constexpr std::string_view FREE_LABEL = "FREE";
inline constexpr std::string_view NOT_ENOUGH_ESSENCE = "Недостаточно эссенции для покупки";
inline constexpr std::string_view BOUGHT = "Поздравляем с покупкой!";
inline constexpr std::string_view MEGA_BUNDLE_BOUGHT =
    "Поздравляем с покупкой PREMIUM набора! Благодарин за поддержку. Ощутите максимальное "
    "удовольствие от игры!";
inline constexpr std::string_view AD_NOT_AVAILABLE =
    "Невозможно отобразить рекламу. Возможные причины: отсутствие подключения к интернету, "
    "превышен дневной лимит или провайдер не смог предоставить рекламу. Пожалуйста, попробуйте "
    "повторить попытку позже.";
inline constexpr std::string_view STORE_NOT_READY =
    "Не удалось загрузить некоторые предметы. Попробуйте зайти в магазин немного позже.";

// The progress bars' toasts.
inline constexpr std::string_view BOTTLE_PROGRESS_START =
    "Вы прокачали размер колбы с чернилами на\n";
// The leading line feed ends the line of the value before it, and the trailing space lets the next
// value follow directly.
inline constexpr std::string_view BOTTLE_PROGRESS_SIZE = "\nТекущий размер колбы: ";
inline constexpr std::string_view TIME_PROGRESS_START =
    "Вы прокачали время перезарядки чернил на\n";
inline constexpr std::string_view TIME_PROGRESS_TIME = "\nВремя восстановления чернил: ";
// Both spaces belong to the text: "3", this and "10" join to "3 из 10".
inline constexpr std::string_view PROGRESS_OF = " из ";
// Starts with a space so it can be appended straight to a number; the abbreviation stays the same
// after 1, 2 or 5, so no plural ending has to be chosen.
inline constexpr std::string_view MINUTES = " мин.";

// What the store appends to its product titles, and the cut mark of a title.
inline constexpr std::string_view STORE_TITLE_SUFFIX = "(Inkvale - Текстовые Квесты)";
// A title holding this mark is cut before it; STORE_TITLE_SUFFIX matters only for titles without
// it. Both have to stay as the store spells them, even if the displayed wording changes.
inline constexpr std::string_view CUT_OF_SYMBOL = "шт";

}  // namespace ShopTexts

}  // namespace inkvale
