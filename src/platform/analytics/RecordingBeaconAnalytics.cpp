/*
 * Records beacon events in memory, or throws the message set by failWith() until that is reset;
 * clear() drops the events but keeps the failure and the check count.
 */
#include "platform/analytics/RecordingBeaconAnalytics.h"

#include "platform/GameError.h"

namespace inkvale {

void RecordingBeaconAnalytics::logEvent(std::string_view name,
                                        const std::vector<AnalyticsParameter>& parameters) {
    if (failure_) {
        throw GameError(*failure_);
    }
    events_.push_back(Event{std::string(name), parameters});
}

void RecordingBeaconAnalytics::checkDependencies() {
    // Counted before the failure is thrown, so failed checks are included.
    ++dependencyChecks_;
    if (failure_) {
        throw GameError(*failure_);
    }
}

std::vector<RecordingBeaconAnalytics::Event> RecordingBeaconAnalytics::eventsNamed(
    std::string_view name) const {
    std::vector<Event> found;
    for (const Event& event : events_) {
        if (event.name == name) {
            found.push_back(event);
        }
    }
    return found;
}

}  // namespace inkvale
