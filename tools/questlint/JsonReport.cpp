/*
 * Builds the JSON summary of a quest file: one entry for the file, holding one entry per quest
 * with its counts, visible item names and ending ids. The ordered JSON type keeps keys in the
 * order they are assigned, so that order is the order in the output.
 */
#include "JsonReport.h"

#include "QuestFileSession.h"
#include "quest_engine/MiniQuestCatalog.h"

namespace inkvale {

nlohmann::ordered_json JsonReport::fileEntry(const QuestFileSession& session) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["file"] = session.path();
    nlohmann::ordered_json quests = nlohmann::ordered_json::array();
    if (session.model()) {
        for (const QuestObj& quest : session.model()->quests) {
            quests.push_back(questEntry(quest));
        }
    } else if (session.readFailure()) {
        entry["error"] = session.readFailure()->message;
        entry["errorLine"] = session.readFailure()->line;
    }
    // Set for an unreadable file too, as an empty array, so a consumer can loop over "quests"
    // without testing for "error" first.
    entry["quests"] = std::move(quests);
    return entry;
}

nlohmann::ordered_json JsonReport::questEntry(const QuestObj& quest) {
    std::size_t answers = 0;
    nlohmann::ordered_json successful = nlohmann::ordered_json::array();
    nlohmann::ordered_json failing = nlohmann::ordered_json::array();
    nlohmann::ordered_json passingUnlisted = nlohmann::ordered_json::array();
    // Each end step lands in exactly one of three lists. Being listed as successful is tested
    // before the score, so a listed step never appears as passing unlisted; a score equal to
    // PASSING_SCORE counts as failing.
    for (const StepObj& step : quest.steps) {
        if (!step.isEnd()) {
            answers += step.answers.size();
        } else if (step.isSuccress()) {
            successful.push_back(step.id);
        } else if (step.score > MiniQuestCatalog::PASSING_SCORE) {
            passingUnlisted.push_back(step.id);
        } else {
            failing.push_back(step.id);
        }
    }
    std::size_t items = 0;
    std::size_t hidden = 0;
    // The names a player can see; a scenario's description counts them across its quests.
    nlohmann::ordered_json visibleNames = nlohmann::ordered_json::array();
    // A quest without item descriptions reports 0 items, 0 hidden items and an empty name list,
    // the same as one whose list is empty.
    if (quest.itemsDescriptions) {
        items = quest.itemsDescriptions->size();
        for (const ItemObj& item : *quest.itemsDescriptions) {
            if (item.isHidden()) {
                ++hidden;
            } else {
                visibleNames.push_back(item.name);
            }
        }
    }
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["name"] = quest.name;
    entry["steps"] = quest.steps.size();
    entry["answers"] = answers;
    entry["items"] = items;
    entry["hiddenItems"] = hidden;
    entry["visibleItemNames"] = std::move(visibleNames);
    entry["successfulEndings"] = std::move(successful);
    entry["failingEndings"] = std::move(failing);
    entry["passingUnlistedEndings"] = std::move(passingUnlisted);
    return entry;
}

}  // namespace inkvale
