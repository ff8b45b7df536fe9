#pragma once

#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"

namespace inkvale {

// Where the game's events for its own backend go. The analytics client (src/server) binds
// one for as long as it runs; a test binds its own (a Binding<BackendEventSink>) to see what
// was reported.
class BackendEventSink {
public:
    virtual ~BackendEventSink() = default;
    virtual void sendEvent(EventEnum event, EventParameters parameters, bool forceSending) = 0;
};

}  // namespace inkvale
