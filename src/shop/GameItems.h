#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace inkvale {

// The goods sold for essence. The name of a good also names its picture
// ("Images/Interface/Shop/ItemsImages/" + name) and its analytics "item".
enum class GameItems : int {
    Ink3 = 0,
    GoldInk = 1,
    Eyes3 = 2,
    GoldEye = 3,
    Bookmark2 = 4,
    GoldBookmark = 5,
    BottleSize1 = 6,
    TimeCut1 = 7,
    adBlock = 8,
    MegaBundle = 9,
    AdWatch = 10,
};

inline constexpr std::size_t GAME_ITEMS_COUNT = 11;

// The member's name, such as "GoldInk"; "undefined" for a value outside the enum.
std::string_view toString(GameItems item);

}  // namespace inkvale
