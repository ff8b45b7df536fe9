#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace inkvale {

// An item description of a quest, read from the quest's "items" element.
struct ItemObj {
    std::string name;                     // display name; held items are matched by it
    std::int32_t number = 0;              // read and not used by the game
    std::int32_t id = 0;                  // conditions refer to the item by it
    std::optional<std::string> singular;  // flag: held or not, without a count
    std::optional<std::string> text;      // unit word shown after a count
    std::optional<std::string> share;     // flag: carried out of a passed quest
    std::optional<std::string> hidden;    // flag: changes not announced, not listed
    // Optional Russian forms for the announcements and the ending (see ItemWording): the
    // name as the object of "Вы получили"/"Вы потеряли" ("старую карту"; for a counted item
    // the whole stock, "все дублоны"), and a counted item's unit after 1, 2 to 4 and 5
    // ("дублон|дублона|дублонов").
    std::optional<std::string> accusative;
    std::optional<std::string> units;
    int sourceLine = 0;  // line in the quest file, 0 when not read from one

    ItemObj() = default;
    ItemObj(std::optional<std::string> text, std::string name, std::int32_t number, std::int32_t id,
            std::optional<std::string> singular, std::optional<std::string> share,
            std::optional<std::string> hidden);

    [[nodiscard]] bool isSingular() const;
    [[nodiscard]] bool isShare() const;
    [[nodiscard]] bool isHidden() const;

    // "(Text: {0}, Name: {1}, Number: {2}, Id: {3}, Singular: {4}, Share: {5}, Hidden: {6})";
    // an absent text shows as nothing.
    [[nodiscard]] std::string toString() const;
};

// True exactly when the flag is present and reads "true" in any letter case.
bool isTrueFlag(const std::optional<std::string>& flag);

}  // namespace inkvale
