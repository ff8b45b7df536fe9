#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace inkvale {

// How far a scenario is from the players: only PRODUCTION ones are shown, TESTING ones with the
// beta switch on.
enum class ScenarioStageEnum : int { DEVELOPMENT = 0, TESTING = 1, PRODUCTION = 2 };

// Every member, in numeric order.
inline constexpr std::array<ScenarioStageEnum, 3> ALL_SCENARIO_STAGES{
    ScenarioStageEnum::DEVELOPMENT, ScenarioStageEnum::TESTING, ScenarioStageEnum::PRODUCTION};

// The member's name, which is also its stored text; "UNKNOWN" for a value outside the enum.
std::string_view toString(ScenarioStageEnum value);
// The member of that name (exact, case-sensitive); absent for any other text.
std::optional<ScenarioStageEnum> scenarioStageFromString(std::string_view text);

}  // namespace inkvale
