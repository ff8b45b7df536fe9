/*
 * Turns each beacon event into one compact JSON document and appends it to the file, which is
 * opened by the first event or by checkDependencies(), not by the constructor.
 */
#include "platform/analytics/JsonLinesBeaconAnalytics.h"

#include <nlohmann/json.hpp>

namespace inkvale {

JsonLinesBeaconAnalytics::JsonLinesBeaconAnalytics(const std::filesystem::path& dataFolder,
                                                   JsonLinesFile::Clock clock)
    : file_(dataFolder / FILE_NAME), clock_(std::move(clock)) {
    // An empty clock would throw when called, so the system clock takes its place; a caller can
    // pass a fixed one for repeatable times.
    if (!clock_) {
        clock_ = [] { return std::chrono::system_clock::now(); };
    }
}

void JsonLinesBeaconAnalytics::checkDependencies() {
    file_.check();
}

void JsonLinesBeaconAnalytics::logEvent(std::string_view name,
                                        const std::vector<AnalyticsParameter>& parameters) {
    auto list = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = parameter.name;
        // The value keeps its own type: a text becomes a JSON string, an integer a JSON number.
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json line;
    line["time"] = JsonLinesFile::utcText(clock_());
    line["event"] = name;
    line["parameters"] = std::move(list);
    // Replacement keeps a line writable when a text carries broken UTF-8.
    file_.append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace inkvale
