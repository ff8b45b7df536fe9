/*
 * Turns placements into their names and names back into placements. The names are written once, in
 * the switch of toString; the reverse lookup walks the list of members and compares each one's
 * name, so the two directions cannot disagree. A new member needs a place in both the list and the
 * switch.
 */
#include "PlacementEnum.h"

namespace inkvale {

const std::array<PlacementEnum, PLACEMENT_ENUM_COUNT>& allPlacementEnums() {
    // If the count grows without a new entry here, the spare slot is zero-filled and reads as a
    // second ShopOpen.
    static constexpr std::array<PlacementEnum, PLACEMENT_ENUM_COUNT> all = {
        PlacementEnum::ShopOpen,
        PlacementEnum::QuestFailed,
        PlacementEnum::QuestPassed,
        PlacementEnum::QuestPassedAndNextPaid,
        PlacementEnum::NoEssenceLockQuestClick,
        PlacementEnum::NotEnoughEssenceToBuyItem,
        PlacementEnum::NoInksAndNoAdDuringQuestStart,
        PlacementEnum::NotEnoughMoneyOnFork,
        PlacementEnum::RewardedAdPromo,
        PlacementEnum::rewardedVideo,
        PlacementEnum::skipableAd,
    };
    return all;
}

std::string_view toString(PlacementEnum placement) {
    switch (placement) {
        case PlacementEnum::ShopOpen:
            return "ShopOpen";
        case PlacementEnum::QuestFailed:
            return "QuestFailed";
        case PlacementEnum::QuestPassed:
            return "QuestPassed";
        case PlacementEnum::QuestPassedAndNextPaid:
            return "QuestPassedAndNextPaid";
        case PlacementEnum::NoEssenceLockQuestClick:
            return "NoEssenceLockQuestClick";
        case PlacementEnum::NotEnoughEssenceToBuyItem:
            return "NotEnoughEssenceToBuyItem";
        case PlacementEnum::NoInksAndNoAdDuringQuestStart:
            return "NoInksAndNoAdDuringQuestStart";
        case PlacementEnum::NotEnoughMoneyOnFork:
            return "NotEnoughMoneyOnFork";
        case PlacementEnum::RewardedAdPromo:
            return "RewardedAdPromo";
        case PlacementEnum::rewardedVideo:
            return "rewardedVideo";
        case PlacementEnum::skipableAd:
            return "skipableAd";
    }
    // Reached only by a number outside the enum, such as a cast 11. The text is no member's name,
    // so placementEnumFromString does not turn it back.
    return "unknown";
}

std::optional<PlacementEnum> placementEnumFromString(std::string_view name) {
    for (const PlacementEnum placement : allPlacementEnums()) {
        if (toString(placement) == name) {
            return placement;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
