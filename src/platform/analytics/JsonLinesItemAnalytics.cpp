/*
 * Writes item and level events as JSON lines to one shared file, in the order they are reported.
 * The four public methods only choose the event's name; writeItem and writeLevel build the line,
 * stamp it with the clock's time and append it. A GameError from the file passes through to the
 * caller.
 */
#include "platform/analytics/JsonLinesItemAnalytics.h"

#include <nlohmann/json.hpp>

namespace inkvale {

namespace {

// An absent text becomes null rather than "", so a reader can tell it from an empty one, and the
// key is still present in the line.
nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
    if (text) {
        return *text;
    }
    return nullptr;
}

}  // namespace

JsonLinesItemAnalytics::JsonLinesItemAnalytics(const std::filesystem::path& dataFolder,
                                               JsonLinesFile::Clock clock)
    : file_(dataFolder / FILE_NAME), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] { return std::chrono::system_clock::now(); };
    }
}

void JsonLinesItemAnalytics::itemAcquired(const ItemEvent& event) {
    writeItem("item_acquired", event);
}

void JsonLinesItemAnalytics::itemSpent(const ItemEvent& event) {
    writeItem("item_spent", event);
}

void JsonLinesItemAnalytics::levelUp(std::string_view questName) {
    writeLevel("level_up", questName);
}

void JsonLinesItemAnalytics::levelFail(std::string_view questName) {
    writeLevel("level_fail", questName);
}

void JsonLinesItemAnalytics::writeItem(std::string_view kind, const ItemEvent& event) {
    // The ordered type writes keys in the order they are assigned, so moving an assignment changes
    // the line's layout.
    nlohmann::ordered_json line;
    line["time"] = JsonLinesFile::utcText(clock_());
    line["event"] = kind;
    line["acquisitionType"] = toString(event.acquisitionType);
    line["context"] = event.context;
    line["amount"] = event.amount;
    line["itemId"] = event.itemId;
    line["balance"] = event.balance;
    line["itemType"] = event.itemType;
    line["level"] = optionalText(event.level);
    line["transactionId"] = optionalText(event.transactionId);
    // An indent of -1 puts the document on one line, and line breaks inside texts are escaped.
    // Broken UTF-8 is replaced, where the default handler would throw.
    file_.append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesItemAnalytics::writeLevel(std::string_view kind, std::string_view questName) {
    nlohmann::ordered_json line;
    line["time"] = JsonLinesFile::utcText(clock_());
    line["event"] = kind;
    line["level"] = questName;
    file_.append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace inkvale
