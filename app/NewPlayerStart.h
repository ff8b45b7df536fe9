#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace inkvale {

// What the author's doors (--quest, --scenario) start from while the game has no save
// file: a first start's player, as the save of a first start holds it. The live scenarios
// are the released ones (PRODUCTION) built fresh from the catalogue, without the chapters
// still in preparation; the balances are a first start's (10 ink of a bottle of 5 refilled
// every 1800 s, 3 bookmarks, 5 eyes, no essence); the player preferences count as loaded and
// the default nick is stored when none was. The save loader replaces this once it exists.
class NewPlayerStart {
public:
    NewPlayerStart() = delete;

    // Points the catalogue at the content folder and sets the player up. `alsoScenarioOf`
    // names a quest whose scenario joins the list when it is not released (the test quests).
    static void begin(const std::filesystem::path& contentFolder,
                      const std::optional<std::string>& alsoScenarioOf = std::nullopt);
};

}  // namespace inkvale
