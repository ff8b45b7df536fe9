#pragma once

#include "server/EventEnum.h"
#include "server/EventParameters.h"

namespace inkvale {

// The reader's way to report an analytics event: to the sink bound in the current Process
// (a Binding<ReaderEventSink>), or to AnalyticsClient::sendEvent when none is bound.
class ReaderEvents {
public:
    ReaderEvents() = delete;

    static void send(EventEnum event, EventParameters parameters);
};

}  // namespace inkvale
