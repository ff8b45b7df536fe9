#pragma once

#include <cstdint>
#include <string_view>

namespace inkvale {

// One kind of gift of essence: what the popup says, how much (0 where the occasion brings
// its own amount: bought essence, the stacked sum, a notification's bonus), the context its
// analytics carry, and whether it is free (everything but bought essence).
struct AwardOccasion {
    std::string_view description;
    std::int32_t amount = 0;
    std::string_view context;
    bool givenForFree = true;
};

// Every occasion on which the game gives essence, each with its own text; the screens that
// give them name them here so a gift reads the same wherever it comes from.
namespace AwardOccasions {

inline constexpr AwardOccasion NEW_END_FOUND{"Открыта новая концовка!", 5, "NewEndFound"};
inline constexpr AwardOccasion QUEST_PASSED{"За успешное прохождение квеста!", 10,
                                            "QuestPassedAward"};
inline constexpr AwardOccasion SCENARIO_PASSED{"За успешное прохождение всей линейки!", 25,
                                               "ScenarioPassedAward"};
inline constexpr AwardOccasion REWARDED_AD_SHOWN{"За просмотр рекламы", 10, "RewardedAdShown"};
inline constexpr AwardOccasion FIRST_SHOP_ENTRY{"За первый вход в магазин!", 150, "FirstShopEntry"};
inline constexpr AwardOccasion SOCIAL_BUTTON_FIRST_PRESS{"Спасибо за то, что вы с нами!", 30,
                                                         "SocialButtonFirstTimePress"};
inline constexpr AwardOccasion PURCHASE{"Приятной игры! Ваша поддержка очень важна для нас.", 0,
                                        "Purchase", false};
inline constexpr AwardOccasion PROMO_CODE_USED{"Приятной игры!", 0, "PromoCodeUsed"};
inline constexpr AwardOccasion LOADING{"Приятной игры!", 0, "loading"};
inline constexpr AwardOccasion LOCAL_PUSH_ENTRY{"С возвращением!", 0, "LocalPushEntry"};
inline constexpr AwardOccasion UPDATE_INFO_BONUS{"Бонус :)", 50, "Show292UpdateInfoBonus"};
inline constexpr AwardOccasion NEW_YEAR{"С новым годом! :)", 80, "NewYearAward"};
inline constexpr AwardOccasion RATE_US{"Спасибо за Ваш отзыв, он очень важен для нас!", 50,
                                       "RateUsAward"};
inline constexpr AwardOccasion TEST_AWARD{"Тестовая премия", 1000, "test"};

// The rewarded video's message before its award.
inline constexpr std::string_view REWARDED_AD_TITLE = "Успех";
inline constexpr std::string_view REWARDED_AD_MESSAGE =
    "Благодарим за просмотр рекламы. Мы ценим, что вы с нами!";

}  // namespace AwardOccasions

}  // namespace inkvale
