#include "ReaderEvents.h"

#include <utility>

#include "ReaderEventSink.h"
#include "platform/Process.h"
#include "server/AnalyticsClient.h"

namespace inkvale {

namespace {

struct ReaderEventsState {
    ReaderEventSink* sink = nullptr;
};

ReaderEventsState& state() {
    return Process::current().state<ReaderEventsState>();
}

}  // namespace

void ReaderEvents::send(EventEnum event, EventParameters parameters) {
    if (ReaderEventSink* sink = state().sink; sink != nullptr) {
        sink->send(event, parameters);
        return;
    }
    AnalyticsClient::sendEvent(event, std::move(parameters));
}

void ReaderEvents::bind(ReaderEventSink* sink) {
    state().sink = sink;
}

}  // namespace inkvale
