/*
 * Converts scenario stages to and from text by scanning one table in both directions, so a stage
 * added to the enum also needs a row here.
 */
#include "ScenarioStageEnum.h"

#include <utility>

namespace inkvale {

namespace {
constexpr std::array<std::pair<ScenarioStageEnum, std::string_view>, 3> NAMES{{
    {ScenarioStageEnum::DEVELOPMENT, "DEVELOPMENT"},
    {ScenarioStageEnum::TESTING, "TESTING"},
    {ScenarioStageEnum::PRODUCTION, "PRODUCTION"},
}};
}

std::string_view toString(ScenarioStageEnum value) {
    for (const auto& [member, text] : NAMES) {
        if (member == value) {
            return text;
        }
    }
    // This text has no row in NAMES, so it does not convert back to a stage.
    return "UNKNOWN";
}

std::optional<ScenarioStageEnum> scenarioStageFromString(std::string_view text) {
    for (const auto& [member, memberText] : NAMES) {
        if (memberText == text) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
