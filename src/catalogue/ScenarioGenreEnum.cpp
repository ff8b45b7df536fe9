/*
 * Translates genres to their stored names and back through one table, so both directions agree.
 */
#include "ScenarioGenreEnum.h"

#include <utility>

namespace inkvale {

namespace {
// Keep the size equal to the number of rows: a spare row would be filled with value 0 and empty
// text, and empty text would then read back as HORROR.
constexpr std::array<std::pair<ScenarioGenreEnum, std::string_view>, 7> NAMES{{
    {ScenarioGenreEnum::HORROR, "HORROR"},
    {ScenarioGenreEnum::ADVENTURE, "ADVENTURE"},
    {ScenarioGenreEnum::HISTORICAL, "HISTORICAL"},
    {ScenarioGenreEnum::FANTASY, "FANTASY"},
    {ScenarioGenreEnum::DRAMA, "DRAMA"},
    {ScenarioGenreEnum::OTHER, "OTHER"},
    {ScenarioGenreEnum::FANTASTIC, "FANTASTIC"},
}};
}

std::string_view toString(ScenarioGenreEnum value) {
    for (const auto& [member, text] : NAMES) {
        if (member == value) {
            return text;
        }
    }
    // Not in the table, so this text does not read back as a genre.
    return "UNKNOWN";
}

std::optional<ScenarioGenreEnum> scenarioGenreFromString(std::string_view text) {
    for (const auto& [member, memberText] : NAMES) {
        if (memberText == text) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
