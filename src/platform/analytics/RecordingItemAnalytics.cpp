/*
 * Records item and level events in one list, so their order relative to each other is kept. All
 * four service methods go through record(), which makes a set failure apply to each of them alike.
 */
#include "platform/analytics/RecordingItemAnalytics.h"

#include "platform/GameError.h"

namespace inkvale {

void RecordingItemAnalytics::record(Event event) {
    // Throws before the event is stored, so a refused event never shows up in the list.
    if (failure_) {
        throw GameError(*failure_);
    }
    events_.push_back(std::move(event));
}

void RecordingItemAnalytics::itemAcquired(const ItemEvent& event) {
    record(Event{Kind::ItemAcquired, event, {}});
}

void RecordingItemAnalytics::itemSpent(const ItemEvent& event) {
    record(Event{Kind::ItemSpent, event, {}});
}

void RecordingItemAnalytics::levelUp(std::string_view questName) {
    record(Event{Kind::LevelUp, {}, std::string(questName)});
}

void RecordingItemAnalytics::levelFail(std::string_view questName) {
    record(Event{Kind::LevelFail, {}, std::string(questName)});
}

// Returns copies. A level kind gives one default ItemEvent per recorded event, since level events
// leave the item empty.
std::vector<ItemEvent> RecordingItemAnalytics::items(Kind kind) const {
    std::vector<ItemEvent> found;
    for (const Event& event : events_) {
        if (event.kind == kind) {
            found.push_back(event.item);
        }
    }
    return found;
}

}  // namespace inkvale
