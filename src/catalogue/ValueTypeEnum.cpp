/*
 * Maps balance types to names and back through one table, so a new type needs a row there to
 * convert either way.
 */
#include "ValueTypeEnum.h"

#include <array>
#include <utility>

namespace inkvale {

namespace {
constexpr std::array<std::pair<ValueTypeEnum, std::string_view>, 5> NAMES{{
    {ValueTypeEnum::MONEY, "MONEY"},
    {ValueTypeEnum::INK, "INK"},
    {ValueTypeEnum::SCORE, "SCORE"},
    {ValueTypeEnum::BOOKMARKS, "BOOKMARKS"},
    {ValueTypeEnum::EYES, "EYES"},
}};
}  // namespace

std::string toString(ValueTypeEnum type) {
    for (const auto& [member, name] : NAMES) {
        if (member == type) {
            return std::string(name);
        }
    }
    // This text is built at run time, so the function returns an owning string instead of a view.
    // valueTypeEnumFromString does not read it back.
    return "ValueTypeEnum(" + std::to_string(static_cast<int>(type)) + ")";
}

std::optional<ValueTypeEnum> valueTypeEnumFromString(std::string_view name) {
    for (const auto& [member, memberName] : NAMES) {
        if (memberName == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
