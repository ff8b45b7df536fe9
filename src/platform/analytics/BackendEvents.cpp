/*
 * Passes an event to the bound sink, looked up anew on each send, so a sink bound later gets later
 * events; those logged as unsent are not kept or sent again.
 */
#include "BackendEvents.h"

#include <string>
#include <utility>

#include "platform/Binding.h"
#include "platform/analytics/BackendEventSink.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

void BackendEvents::send(EventEnum event, EventParameters parameters, bool forceSending) {
    if (BackendEventSink* sink = Binding<BackendEventSink>::bound(); sink != nullptr) {
        sink->sendEvent(event, std::move(parameters), forceSending);
        return;
    }
    SimpleLogger::Log(LogType::ANALYTICS, "No backend event sink is bound: the event " +
                                              std::string(toString(event)) + " was not sent");
}

}  // namespace inkvale
