#pragma once

#include "server/EventEnum.h"
#include "server/EventParameters.h"

namespace inkvale {

class ReaderEventSink;

// The reader's way to report an analytics event: to the bound sink, or to
// AnalyticsClient::sendEvent when none is bound. The binding belongs to the current Process.
class ReaderEvents {
public:
    ReaderEvents() = delete;

    static void send(EventEnum event, EventParameters parameters);
    // Observed, not owned; bind null before it goes.
    static void bind(ReaderEventSink* sink);
};

}  // namespace inkvale
