/*
 * Keeps text parameters in a vector searched from the front, so the order of first setting
 * survives and no second index has to be kept in step.
 */
#include "EventParameters.h"

#include <algorithm>

namespace inkvale {

EventParameters::EventParameters(std::initializer_list<Entry> entries) {
    // Going through set() keeps keys unique: {a=1, b=2, a=3} becomes a=3, b=2.
    for (const Entry& entry : entries) {
        set(entry.first, entry.second);
    }
}

void EventParameters::set(std::string_view key, std::string value) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const Entry& entry) { return entry.first == key; });
    if (it != entries_.end()) {
        it->second = std::move(value);
        return;
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer refers into entries_, so a later set() that appends may leave it dangling.
const std::string* EventParameters::find(std::string_view key) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const Entry& entry) { return entry.first == key; });
    return it != entries_.end() ? &it->second : nullptr;
}

}  // namespace inkvale
