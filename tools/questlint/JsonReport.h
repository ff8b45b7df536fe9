#pragma once

#include <nlohmann/json.hpp>

#include "quest_engine/QuestObj.h"

namespace inkvale {

class QuestFileSession;

// The counts the scenario descriptions quote, per quest of a file, as JSON.
class JsonReport {
public:
    // {"file": path, "quests": [...]}; a file that cannot be read also gets "error".
    static nlohmann::ordered_json fileEntry(const QuestFileSession& session);

    // name, steps, answers (of non-end steps, as written), items, hiddenItems,
    // successfulEndings (the ids the game lists), failingEndings and
    // passingUnlistedEndings (ids of end steps that pass without being listed).
    static nlohmann::ordered_json questEntry(const QuestObj& quest);
};

}  // namespace inkvale
