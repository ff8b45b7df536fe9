/*
 * Converts dialog pictures to and from their names by searching one table in either direction, so
 * both functions share the same spelling.
 */
#include "DialogBoxImageEnum.h"

#include <array>
#include <utility>

namespace inkvale {

namespace {

// A new member needs a row here and a larger array size; without the row, toString gives its
// numbered form.
constexpr std::array<std::pair<DialogBoxImageEnum, std::string_view>, 6> NAMES{{
    {DialogBoxImageEnum::EMPTY, "EMPTY"},
    {DialogBoxImageEnum::INK, "INK"},
    {DialogBoxImageEnum::TIME, "TIME"},
    {DialogBoxImageEnum::MONEY, "MONEY"},
    {DialogBoxImageEnum::BOOKMARK, "BOOKMARK"},
    {DialogBoxImageEnum::EYE, "EYE"},
}};

}  // namespace

std::string toString(DialogBoxImageEnum image) {
    for (const auto& [value, name] : NAMES) {
        if (value == image) {
            return std::string(name);
        }
    }
    return "DialogBoxImageEnum(" + std::to_string(static_cast<int>(image)) + ")";
}

std::optional<DialogBoxImageEnum> dialogBoxImageFromString(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        if (text == name) {
            return value;
        }
    }
    // The numbered form from toString is not in the table, so it is not read back.
    return std::nullopt;
}

}  // namespace inkvale
