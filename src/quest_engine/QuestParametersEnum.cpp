/*
 * Converts parameter keys to names and back through one table searched in both directions.
 */
#include "QuestParametersEnum.h"

#include <array>
#include <utility>

namespace inkvale {

namespace {
// The names are the keys parameters are stored under, so changing one here stops values stored
// under the old name from being recognised by questParametersEnumFromString.
constexpr std::array<std::pair<QuestParametersEnum, std::string_view>, 2> NAMES{{
    {QuestParametersEnum::questName, "questName"},
    {QuestParametersEnum::questResult, "questResult"},
}};
}  // namespace

std::string_view toString(QuestParametersEnum key) {
    for (const auto& [member, name] : NAMES) {
        if (member == key) {
            return name;
        }
    }
    return "UNKNOWN";
}

std::optional<QuestParametersEnum> questParametersEnumFromString(std::string_view name) {
    for (const auto& [member, memberName] : NAMES) {
        if (memberName == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
