#pragma once

#include <optional>
#include <string>

#include "platform/analytics/EventParameters.h"

namespace inkvale {

// One event waiting in the analytics queue: its name, its parameters with the stamps
// added, and the player's uuid at the time it was queued. Queue files of older builds have
// no uuid; such events get the device's identifier when the file is read.
struct AnalyticsEvent {
    std::string eventName;
    EventParameters parameters;
    std::optional<std::string> guid;

    bool operator==(const AnalyticsEvent& other) const = default;
};

}  // namespace inkvale
