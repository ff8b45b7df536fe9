/*
 * Turns a good's enum value into its name by using the value as a table index.
 */
#include "shop/GameItems.h"

namespace inkvale {

namespace {

// The order must follow the enum's numbers: 9 reads "MegaBundle".
constexpr std::array<std::string_view, GAME_ITEMS_COUNT> NAMES{
    "Ink3",        "GoldInk",  "Eyes3",   "GoldEye",    "Bookmark2", "GoldBookmark",
    "BottleSize1", "TimeCut1", "adBlock", "MegaBundle", "AdWatch"};

}  // namespace

std::string_view toString(GameItems item) {
    // A negative value becomes a huge index, so the one comparison rejects it too.
    const auto index = static_cast<std::size_t>(item);
    return index < NAMES.size() ? NAMES.at(index) : std::string_view("undefined");
}

}  // namespace inkvale
