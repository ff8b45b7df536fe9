#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/BeaconAnalytics.h"

namespace inkvale {

// The first analytics service for tests: keeps every event, and can be told to fail.
class RecordingBeaconAnalytics final : public BeaconAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;

        bool operator==(const Event&) const = default;
    };

    void logEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    // Counts the checks; fails as logEvent does while told to fail.
    void checkDependencies() override;
    [[nodiscard]] int dependencyChecks() const { return dependencyChecks_; }

    [[nodiscard]] const std::vector<Event>& events() const { return events_; }
    // The events of one name, in the order they came.
    [[nodiscard]] std::vector<Event> eventsNamed(std::string_view name) const;
    void clear() { events_.clear(); }

    // While set, logEvent records nothing and throws a GameError with this message.
    void failWith(std::optional<std::string> message) { failure_ = std::move(message); }

private:
    std::vector<Event> events_;
    std::optional<std::string> failure_;
    int dependencyChecks_ = 0;
};

}  // namespace inkvale
