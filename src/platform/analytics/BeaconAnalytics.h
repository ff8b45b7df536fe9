#pragma once

#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsParameter.h"

namespace inkvale {

// The first platform analytics service: named events with ordered parameters. The service
// has standard events and parameters of its own (below); anything else is a custom event.
class BeaconAnalytics {
public:
    // The service's standard event names.
    static constexpr std::string_view APP_OPEN = "app_open";
    static constexpr std::string_view TUTORIAL_BEGIN = "tutorial_begin";
    static constexpr std::string_view TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr std::string_view POST_SCORE = "post_score";
    static constexpr std::string_view EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr std::string_view SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";

    // The service's standard parameter names.
    static constexpr std::string_view SCORE = "score";
    static constexpr std::string_view VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr std::string_view VALUE = "value";
    static constexpr std::string_view ITEM_NAME = "item_name";

    virtual ~BeaconAnalytics() = default;

    // Logs one event. A service that cannot take it fails with a GameError naming the event.
    virtual void logEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    // Checks, once the game starts, that the service has what it needs to take events; a
    // GameError names what is missing (the game goes on, and the events may fail later).
    virtual void checkDependencies() = 0;
};

}  // namespace inkvale
