/*
 * Converts TScenes values to names and back by searching one shared table, so both directions
 * agree.
 */
#include "TScenes.h"

#include <array>
#include <utility>

namespace inkvale {

namespace {

// A new member needs a row here, or its name is not recognised and toString() gives the numeric
// form. SceneControl loads scenes by these spellings.
constexpr std::array<std::pair<TScenes, std::string_view>, 5> NAMES{{
    {TScenes::QuestScene, "QuestScene"},
    {TScenes::ScenarioScene, "ScenarioScene"},
    {TScenes::ShopScene, "ShopScene"},
    {TScenes::RatingScene, "RatingScene"},
    {TScenes::StartQuestScene, "StartQuestScene"},
}};

}  // namespace

std::string toString(TScenes scene) {
    for (const auto& [value, name] : NAMES) {
        if (value == scene) {
            return std::string(name);
        }
    }
    return "TScenes(" + std::to_string(static_cast<int>(scene)) + ")";
}

std::optional<TScenes> scenesFromString(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
