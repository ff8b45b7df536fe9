#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AnalyticsEvent.h"

namespace inkvale {

// What the event queue file holds: the events not sent yet, in queue order. The other two
// fields are kept so the record reads back whole; neither carries state (the registered
// flag lives in the player preferences).
struct AnalyticData {
    std::vector<AnalyticsEvent> unsendedEventList;
    std::vector<AnalyticsEvent> queuedEvents;
    bool isUserRegistered = false;

    // The file's bytes: one JSON object with the three fields, parameters in their order.
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // losing the whole queue.
    [[nodiscard]] std::string toFileText() const;
    // Reads what toFileText wrote, and the files of builds that wrote no uuid. GameError
    // naming the member that is missing or of the wrong kind, or the JSON parser's reason.
    [[nodiscard]] static AnalyticData fromFileText(std::string_view text);

    bool operator==(const AnalyticData& other) const = default;
};

}  // namespace inkvale
