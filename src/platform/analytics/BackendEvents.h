#pragma once

#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"

namespace inkvale {

// Every screen's way to report an event to the game's backend, whatever layer it sits in:
// to the BackendEventSink bound in the current Process. With none bound (a test that did
// not ask for events) the event is logged under ANALYTICS and dropped.
class BackendEvents {
public:
    BackendEvents() = delete;

    static void send(EventEnum event, EventParameters parameters, bool forceSending = false);
};

}  // namespace inkvale
