#pragma once

#include <optional>
#include <string>

#include "platform/analytics/EventParameters.h"

namespace inkvale {

// One event as the backend receives it. An absent value is sent as null.
struct ServerEvent {
    std::optional<std::string> eventName;
    std::optional<std::string> cdate;
    std::optional<std::string> eventGuid;
    std::optional<std::string> appVersion;
    std::optional<EventParameters> parameters;
};

}  // namespace inkvale
