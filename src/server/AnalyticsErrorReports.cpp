/*
 * Turns an error report's event name and key-sorted parameters into an analytics event with its
 * parameters in a set order, then passes it to AnalyticsClient.
 */
#include "AnalyticsErrorReports.h"

#include "AnalyticsClient.h"
#include "platform/GameError.h"
#include "platform/analytics/EventEnum.h"

namespace inkvale {

void AnalyticsErrorReports::sendEvent(std::string_view eventName,
                                      std::map<std::string, std::string> parameters,
                                      bool forceSending) {
    const std::optional<EventEnum> event = eventEnumFromString(eventName);
    if (!event) {
        throw GameError("The error report names no analytics event: \"" + std::string(eventName) +
                        "\"");
    }
    EventParameters ordered;
    // A key found here is moved over and erased, so the loop below adds just the rest, in key
    // order; a missing key is skipped. Given code, error_message and message, the order is
    // message, error_message, code.
    for (const char* key : {"message", "error_message"}) {
        const auto it = parameters.find(key);
        if (it != parameters.end()) {
            ordered.set(it->first, std::move(it->second));
            parameters.erase(it);
        }
    }
    for (auto& [key, value] : parameters) {
        ordered.set(key, std::move(value));
    }
    AnalyticsClient::sendEvent(*event, std::move(ordered), forceSending);
}

}  // namespace inkvale
