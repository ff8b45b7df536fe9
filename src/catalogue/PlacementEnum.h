#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace inkvale {

// The ad placements. A member's name is the placement id the advertising service knows it
// by, and the key of its local "a promotion was presented here" flag.
enum class PlacementEnum : int {
    ShopOpen = 0,
    QuestFailed = 1,
    QuestPassed = 2,
    QuestPassedAndNextPaid = 3,
    NoEssenceLockQuestClick = 4,
    NotEnoughEssenceToBuyItem = 5,
    NoInksAndNoAdDuringQuestStart = 6,
    NotEnoughMoneyOnFork = 7,
    RewardedAdPromo = 8,
    rewardedVideo = 9,
    skipableAd = 10,
};

inline constexpr std::size_t PLACEMENT_ENUM_COUNT = 11;

// Every member in number order.
const std::array<PlacementEnum, PLACEMENT_ENUM_COUNT>& allPlacementEnums();

// The member's name: its placement id.
std::string_view toString(PlacementEnum placement);
// The member of that name (letter case counts); absent for any other text.
std::optional<PlacementEnum> placementEnumFromString(std::string_view name);

}  // namespace inkvale
