#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace inkvale {

// The picker region a scenario belongs to. The numbers are stored and compared, so they never
// change.
enum class ScenarioGenreEnum : int {
    HORROR = 0,
    ADVENTURE = 1,
    HISTORICAL = 2,
    FANTASY = 3,
    DRAMA = 4,
    OTHER = 5,
    FANTASTIC = 6
};

// Every member, in numeric order.
inline constexpr std::array<ScenarioGenreEnum, 7> ALL_SCENARIO_GENRES{
    ScenarioGenreEnum::HORROR,   ScenarioGenreEnum::ADVENTURE, ScenarioGenreEnum::HISTORICAL,
    ScenarioGenreEnum::FANTASY,  ScenarioGenreEnum::DRAMA,     ScenarioGenreEnum::OTHER,
    ScenarioGenreEnum::FANTASTIC};

// The member's name, which is also its stored text; "UNKNOWN" for a value outside the enum.
std::string_view toString(ScenarioGenreEnum value);
// The member of that name (exact, case-sensitive); absent for any other text.
std::optional<ScenarioGenreEnum> scenarioGenreFromString(std::string_view text);

}  // namespace inkvale
