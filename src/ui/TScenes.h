#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// The scenes of the game. ScenarioScene is the main scene that stays loaded for the whole
// run; the others are opened over it. Each scene is loaded by its member name.
enum class TScenes : int {
    QuestScene = 0,
    ScenarioScene = 1,
    ShopScene = 2,
    RatingScene = 3,
    StartQuestScene = 4,
};

// The member name, such as "QuestScene"; "TScenes(7)" for a value outside the list.
[[nodiscard]] std::string toString(TScenes scene);
// The scene with that member name (exact spelling), or absent.
[[nodiscard]] std::optional<TScenes> scenesFromString(std::string_view name);

}  // namespace inkvale
