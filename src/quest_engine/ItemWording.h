#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ChangedItemObj.h"
#include "ItemObj.h"

namespace inkvale {

// How the game names an item in what it tells the player. An announcement is the game's
// own words, "Вы получили " or "Вы потеряли ", followed by the item: its label ("Старая
// карта ", "Дублоны +8 шт.") unless the quest file gives the description Russian forms, in
// which case the words agree: "Вы получили старую карту", "Вы потеряли 6 дублонов".
//
// - `accusative`: the item as the object of the announcement ("старую карту"; for a
//   counted item, the whole stock when it is all lost, "все дублоны").
// - `units`: a counted item's unit after a count, three forms split by "|", for 1 (and
//   21, 31...), for 2 to 4 (22 to 24...) and for the rest ("дублон|дублона|дублонов").
// A form that is absent, or units that are not three non-empty forms, leave the label.
class ItemWording {
public:
    static constexpr char UNIT_SEPARATOR = '|';

    ItemWording() = delete;

    // The label of a change: the name and a space; for a counted item then "+" for a gain,
    // the number, a space and the description's unit word.
    [[nodiscard]] static std::string label(const ChangedItemObj& change, const ItemObj& item);
    // What follows "Вы получили " or "Вы потеряли " for a change that adds or takes
    // `number` (its size) of the item, or takes a singular item.
    [[nodiscard]] static std::string changed(const ChangedItemObj& change, const ItemObj& item);
    // What follows "Вы потеряли " when a counted item's whole stock goes: the accusative,
    // else the change's name alone.
    [[nodiscard]] static std::string lostAll(const ChangedItemObj& change, const ItemObj& item);
    // A count of a counted item: "8 дублонов" with units, else "Дублоны 8 шт.".
    [[nodiscard]] static std::string count(const ItemObj& item, std::int32_t number);
    // The three unit forms, or none when the description has no usable ones.
    [[nodiscard]] static std::optional<std::array<std::string, 3>> unitForms(const ItemObj& item);
    // Which of the three forms a count takes: 0 (1, 21, 101), 1 (2 to 4, 22 to 24) or 2.
    [[nodiscard]] static int formFor(std::int64_t number);
};

}  // namespace inkvale
