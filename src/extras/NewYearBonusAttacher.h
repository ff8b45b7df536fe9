#pragma once

#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The seasonal gift button (layout type "NewYearBonusAttacher", on a button): a tap shows
// the developers' New Year letter; its "Ok" gives the gift (AwardOccasions::NEW_YEAR) and
// the button goes. GOT_NEWYEAR_BONUS remembers the gift for the rest of the run only (the
// preference is not saved), so the button is gone at once when it starts after the gift.
// GameError naming the element when it has no button.
class NewYearBonusAttacher final : public Behaviour {
public:
    static constexpr std::string_view TITLE = "Дорогие друзья";
    static constexpr std::string_view GREETING =
        "Поздравляем Вас с наступающим 2018 годом! Спасибо, что весь этот год Вы читали наши "
        "истории, проходили квесты и писали нам. Пусть в новом году Вам выпадают только "
        "счастливые концовки, а чернила никогда не заканчиваются! Примите от нас небольшой "
        "подарок.\n\nВаша команда Inkvale.\n\nИ не забывайте читать!";

    void start() override;

private:
    static void giveBonus();
};

}  // namespace inkvale
