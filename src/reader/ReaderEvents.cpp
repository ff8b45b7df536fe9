/*
 * Hands each analytics event to exactly one receiver: a bound sink takes it and returns early,
 * otherwise the parameters are moved on to the client.
 */
#include "ReaderEvents.h"

#include <utility>

#include "ReaderEventSink.h"
#include "platform/Binding.h"
#include "server/AnalyticsClient.h"

namespace inkvale {

void ReaderEvents::send(EventEnum event, EventParameters parameters) {
    if (ReaderEventSink* sink = Binding<ReaderEventSink>::bound(); sink != nullptr) {
        sink->send(event, parameters);
        return;
    }
    AnalyticsClient::sendEvent(event, std::move(parameters));
}

}  // namespace inkvale
