#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/ScenarioObjFrom213.h"
#include "persistence/UserPrefsData.h"
#include "quest_engine/QuestProgress.h"

namespace inkvale {

// The whole save: balances, the ink timer, the bought quests, the scenarios with progress
// and the player preferences. The same record is the local file and the cloud copy.
struct GameDataFrom213 {
    // The local time of the save (LocalDateTimeText), read back by the ink timer.
    std::optional<std::string> quit_time;
    // Seconds left on the ink timer, rounded up.
    std::int32_t timer = 0;
    std::int32_t inc = 0;
    std::int32_t money = 0;
    // Written absent, never read; kept so older copies keep their shape.
    std::optional<QuestProgress> quest_progress;
    // Written absent, never read: the last played quest travels in the preferences.
    std::optional<std::string> last_played_quest_name;
    std::optional<UserPrefsData> user_prefs_data;
    std::int32_t bookmarks = 0;
    std::int32_t eyes = 0;
    std::optional<std::string> user_id;
    std::int64_t save_version = 0;
    std::optional<std::vector<std::string>> bought_quests;
    std::optional<std::vector<ScenarioObjFrom213>> scenarios;

    // The debug log text of the record and everything in it.
    [[nodiscard]] std::string toString() const;
    friend bool operator==(const GameDataFrom213&, const GameDataFrom213&) = default;
};

}  // namespace inkvale
