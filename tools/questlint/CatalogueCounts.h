#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"

namespace inkvale {

class QuestFileSession;

// A scenario's catalogue entry (content/catalogue/stories/<FILE>.json) held against its quest
// file: the header lines of its description tell the player how many quests, items and
// endings the story has, and each must be the file's own count; every quest the entry lists
// must be in the file. The counts are the ones `--json` reports: the distinct item names a
// player can see across the quests (an item carried from chapter to chapter is one item),
// the endings the game lists as successful, and the endings that fail the quest.
class CatalogueCounts {
public:
    static constexpr std::string_view QUESTS_LABEL = "Количество Квестов";
    static constexpr std::string_view ITEMS_LABEL = "Количество Предметов";
    static constexpr std::string_view SUCCESSFUL_LABEL = "Успешных Концовок";
    static constexpr std::string_view FAILING_LABEL = "Проигрышных Концовок";

    // Problems about the entry at `entryPath`, at the line of its description (0 when the
    // entry cannot be read); empty when it tells the truth about the session's file.
    static std::vector<Diagnostic> check(const std::string& entryPath,
                                         const QuestFileSession& session);
};

}  // namespace inkvale
