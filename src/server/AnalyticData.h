#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "AnalyticsEvent.h"

namespace inkvale {

// What the event queue file holds: the events not sent yet, in queue order. The other two
// fields are kept so the record reads back whole; neither carries state (the registered
// flag lives in the player preferences).
struct AnalyticData {
    // What a queue file may be: larger, deeper or wider ones come only from damage or an
    // attack and are refused before parsing. Thousands of events fit in the size; the file
    // nests four deep (the record, a list, an event, its parameters); an event has about ten
    // parameters. One object of many keys is what made reading slow: an ordered object and
    // EventParameters look each key up among the ones before it.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} * 1024U * 1024U;
    static constexpr int MAX_DEPTH = 8;
    static constexpr std::size_t MAX_KEYS_PER_OBJECT = 64;

    std::vector<AnalyticsEvent> unsendedEventList;
    std::vector<AnalyticsEvent> queuedEvents;
    bool isUserRegistered = false;

    // The file's bytes: one JSON object with the three fields, parameters in their order.
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // losing the whole queue.
    [[nodiscard]] std::string toFileText() const;
    // Reads what toFileText wrote, and the files of builds that wrote no uuid. GameError
    // naming the bound a text is over (size, depth, keys in one object), the member that is
    // missing or of the wrong kind (a long key cut short), or the JSON parser's reason.
    [[nodiscard]] static AnalyticData fromFileText(std::string_view text);

    bool operator==(const AnalyticData& other) const = default;
};

}  // namespace inkvale
