/*
 * Forwards an event, its parameters and the force flag unchanged to the static
 * AnalyticsClient::sendEvent.
 */
#include "AnalyticsEventSink.h"

#include <utility>

#include "server/AnalyticsClient.h"

namespace inkvale {

void AnalyticsEventSink::sendEvent(EventEnum event, EventParameters parameters, bool forceSending) {
    AnalyticsClient::sendEvent(event, std::move(parameters), forceSending);
}

}  // namespace inkvale
