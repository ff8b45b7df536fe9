#pragma once

#include "platform/analytics/BackendEventSink.h"

namespace inkvale {

// Hands the events every screen reports (BackendEvents::send) to the analytics client.
// AnalyticsBinding binds one for as long as the client runs.
class AnalyticsEventSink final : public BackendEventSink {
public:
    void sendEvent(EventEnum event, EventParameters parameters, bool forceSending) override;
};

}  // namespace inkvale
