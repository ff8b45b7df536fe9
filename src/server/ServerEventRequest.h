#pragma once

#include <string>
#include <vector>

#include "ServerEvent.h"

namespace inkvale {

// The body of an event batch before its form encoding: {"events":[...]}.
struct ServerEventRequest {
    std::vector<ServerEvent> events;

    // Compact JSON with the members in the order the backend reads them ("eventName",
    // "cdate", "eventGuid", "appVersion", "parameters"), absent values as null and
    // non-ASCII characters written as they are. Bytes that are not valid UTF-8 become
    // replacement characters, so one bad text cannot hold back a whole batch.
    [[nodiscard]] std::string toJson() const;
};

}  // namespace inkvale
