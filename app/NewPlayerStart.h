#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace inkvale {

// What the author's doors (--quest, --scenario) start from while the game has no save
// file: a new player. The live scenarios are the released ones (PRODUCTION) built fresh
// from the catalogue, without the chapters still in preparation; the bottle holds 5 and
// refills one ink every 1800 s; the player preferences count as loaded and the default nick
// is stored when none was. The save loader replaces this once it exists.
class NewPlayerStart {
public:
    NewPlayerStart() = delete;

    enum class Balances {
        // A first start's: 10 ink, 3 bookmarks, 5 eyes, no essence.
        FIRST_START,
        // One ink for the quest's start and nothing else, so the reader's own offers (buy
        // essence, eyes, bookmarks) can be played from nothing.
        START_INK_ONLY,
    };

    // Points the catalogue at the content folder and sets the player up. `alsoScenarioOf`
    // names a quest whose scenario joins the list when it is not released (the test quests).
    static void begin(const std::filesystem::path& contentFolder, Balances balances,
                      const std::optional<std::string>& alsoScenarioOf = std::nullopt);
};

}  // namespace inkvale
