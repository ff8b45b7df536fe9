/*
 * Converts quest end states to names and back by searching one shared table, so both directions
 * agree.
 */
#include "QuestEndState.h"

#include <array>
#include <utility>

namespace inkvale {

namespace {
// A new enumerator needs a row here and a larger array size; without it toString gives "UNKNOWN",
// which questEndStateFromString does not read back.
constexpr std::array<std::pair<QuestEndState, std::string_view>, 4> NAMES{{
    {QuestEndState::PASSED, "PASSED"},
    {QuestEndState::FAILED, "FAILED"},
    {QuestEndState::ERROR, "ERROR"},
    {QuestEndState::PAUSED, "PAUSED"},
}};
}

std::string_view toString(QuestEndState state) {
    for (const auto& [member, name] : NAMES) {
        if (member == state) {
            return name;
        }
    }
    return "UNKNOWN";
}

std::optional<QuestEndState> questEndStateFromString(std::string_view name) {
    for (const auto& [member, memberName] : NAMES) {
        if (memberName == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
