/*
 * Turns item kinds into their member names and back through one shared table, so both directions
 * agree on the spelling.
 */
#include "AnalyticItemType.h"

#include <array>
#include <utility>

namespace inkvale {

namespace {
constexpr std::array<std::pair<AnalyticItemType, std::string_view>, 3> NAMES{{
    {AnalyticItemType::Currency, "Currency"},
    {AnalyticItemType::Resource, "Resource"},
    {AnalyticItemType::Item, "Item"},
}};
}  // namespace

std::string toString(AnalyticItemType type) {
    for (const auto& [member, name] : NAMES) {
        if (member == type) {
            return std::string(name);
        }
    }
    // This text does not read back: analyticItemTypeFromString finds it in no row of the table and
    // returns nothing.
    return "AnalyticItemType(" + std::to_string(static_cast<int>(type)) + ")";
}

std::optional<AnalyticItemType> analyticItemTypeFromString(std::string_view name) {
    for (const auto& [member, memberName] : NAMES) {
        if (memberName == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
