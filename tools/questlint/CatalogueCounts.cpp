/*
 * Compares the numbers a catalogue entry tells the player with those counted from the quest file.
 * check reads and parses the entry, countFile derives the four counts from the session's model,
 * and headerValue finds the matching number in the description. An unreadable entry or a session
 * without a model ends the check at once with one problem; after that, problems are collected, so
 * one run reports every mismatch.
 */
#include "CatalogueCounts.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "JsonReport.h"
#include "QuestFileSession.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// What one header line counts in the file, and how it is listed when the numbers differ.
struct Counted {
    // Views a constant of CatalogueCounts, so it stays valid in every copy.
    std::string_view label;
    int value = 0;
    std::string listed;
};

// The line of the entry's first "description" key, the scenario's own; 0 when absent.
int descriptionLine(const std::string& text) {
    // Searches the raw text, because the parsed JSON keeps no line numbers. The key must come
    // before any nested "description" for the line to be the right one.
    const std::size_t at = text.find("\"description\"");
    if (at == std::string::npos) {
        return 0;
    }
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// The number of the header line "LABEL - N"; absent when there is no such line, with the
// reason in `why`.
std::optional<int> headerValue(std::string_view description, std::string_view label,
                               std::string& why) {
    const std::string prefix = std::string(label) + " - ";
    for (const std::string_view line : TextUtil::split(description, '\n')) {
        if (!line.starts_with(prefix)) {
            continue;
        }
        // The first line with the label decides, even when its number cannot be read; later ones
        // are not looked at.
        const std::optional<std::int32_t> value = TextUtil::parseInt32(line.substr(prefix.size()));
        if (!value) {
            why = "the header line \"" + std::string(line) + "\" holds no number";
        }
        return value;
    }
    why = "the description has no header line \"" + prefix + "N\"";
    return std::nullopt;
}

// Adds one quest's ending ids, so that the list grows like this: quest "A": 1, 2; quest "B": 7. A
// quest without such endings leaves no trace in it.
void appendListed(std::string& listed, const std::string& quest, const nlohmann::json& ids) {
    if (ids.empty()) {
        return;
    }
    listed += std::string(listed.empty() ? "" : "; ") + "quest \"" + quest + "\":";
    bool first = true;
    for (const nlohmann::json& id : ids) {
        listed += (first ? " " : ", ") + std::to_string(id.get<std::int32_t>());
        first = false;
    }
}

// Needs a session with a model, which check makes sure of first. The order of the returned counts
// is the order in which their problems are reported.
std::vector<Counted> countFile(const QuestFileSession& session) {
    Counted quests{CatalogueCounts::QUESTS_LABEL, 0, ""};
    Counted items{CatalogueCounts::ITEMS_LABEL, 0, ""};
    Counted successful{CatalogueCounts::SUCCESSFUL_LABEL, 0, ""};
    Counted failing{CatalogueCounts::FAILING_LABEL, 0, ""};
    std::set<std::string> names;
    for (const QuestObj& quest : session.model()->quests) {
        // Items and endings are taken from the report's own entry instead of being worked out
        // again here, so the two cannot drift apart.
        const nlohmann::ordered_json entry = JsonReport::questEntry(quest);
        ++quests.value;
        quests.listed += std::string(quests.listed.empty() ? "" : ", ") + "\"" + quest.name + "\"";
        for (const auto& name : entry["visibleItemNames"]) {
            names.insert(name.get<std::string>());
        }
        successful.value += static_cast<int>(entry["successfulEndings"].size());
        appendListed(successful.listed, quest.name, entry["successfulEndings"]);
        failing.value += static_cast<int>(entry["failingEndings"].size());
        appendListed(failing.listed, quest.name, entry["failingEndings"]);
    }
    // The set drops repeats across quests: a key and a lamp in one quest and the same key in the
    // next make 2 items. It also puts the listed names in sorted order.
    items.value = static_cast<int>(names.size());
    for (const std::string& name : names) {
        items.listed += std::string(items.listed.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    return {quests, items, successful, failing};
}

}  // namespace

std::vector<Diagnostic> CatalogueCounts::check(const std::string& entryPath,
                                               const QuestFileSession& session) {
    std::vector<Diagnostic> found;
    const auto problem = [&](int line, std::string message) {
        found.push_back(Diagnostic{line, std::move(message), false});
    };
    // Binary mode leaves the line breaks as they are in the file.
    std::ifstream in(entryPath, std::ios::binary);
    if (!in) {
        problem(0, "cannot read the catalogue entry");
        return found;
    }
    std::ostringstream raw;
    raw << in.rdbuf();
    const std::string text = raw.str();
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
    // The order matters: `entry` is const, and looking up a missing key in a const object is
    // undefined, so contains must come before the lookup.
    if (entry.is_discarded() || !entry.is_object() || !entry.contains("description") ||
        !entry["description"].is_string()) {
        problem(0, "not a catalogue entry: no JSON object with a \"description\" text");
        return found;
    }
    const int line = descriptionLine(text);
    if (!session.model()) {
        problem(line, "cannot count the quest file " + session.path() + ": " +
                          (session.readFailure() ? session.readFailure()->message : "unread"));
        return found;
    }

    const std::string description = entry["description"].get<std::string>();
    for (const Counted& counted : countFile(session)) {
        std::string why;
        const std::optional<int> told = headerValue(description, counted.label, why);
        // headerValue has put the reason into `why` whenever it returns nothing.
        if (!told) {
            problem(line, why);
        } else if (*told != counted.value) {
            problem(line, "\"" + std::string(counted.label) + " - " + std::to_string(*told) +
                              "\", but " + session.path() + " has " +
                              std::to_string(counted.value) +
                              (counted.listed.empty() ? "" : " (" + counted.listed + ")"));
        }
    }

    // The quest list is optional, and elements without a text name are passed over. Only names
    // missing from the quest file are reported here; a quest the entry leaves out is not.
    if (entry.contains("quests") && entry["quests"].is_array()) {
        for (const nlohmann::json& quest : entry["quests"]) {
            if (!quest.is_object() || !quest.contains("name") || !quest["name"].is_string()) {
                continue;
            }
            const std::string name = quest["name"].get<std::string>();
            if (!session.findQuest(name)) {
                problem(line, "the entry lists the quest \"" + name + "\", which " +
                                  session.path() + " lacks");
            }
        }
    }
    return found;
}

}  // namespace inkvale
