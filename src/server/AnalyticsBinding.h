#pragma once

#include <memory>
#include <string>

#include "AnalyticsClient.h"
#include "AnalyticsEndpoints.h"
#include "AnalyticsErrorReports.h"
#include "AnalyticsEventSink.h"
#include "GameSession.h"
#include "platform/Binding.h"

namespace inkvale {

class BackendAddresses;
class DataFolder;
class DeviceIdentity;
class HttpClient;

// The analytics client wired into the game: the GameSession (first, so its report joins
// the pass of the same focus loss), the logger's error reports bound to the client, and
// the client. app/ makes one on the loop's Process once the HTTP client exists and keeps it
// for the run; destroying it first unbinds the screens' event sink, then stops the client
// and unbinds the logger's reports, as does a client that fails to start.
class AnalyticsBinding {
public:
    // The backend's addresses (BackendAddresses(ServerSettings::current()) in the game) and
    // the device id of `device`. `http` and `dataFolder` are observed and must outlive the
    // binding.
    AnalyticsBinding(HttpClient& http, const BackendAddresses& addresses, DataFolder& dataFolder,
                     const DeviceIdentity& device);
    AnalyticsBinding(HttpClient& http, AnalyticsEndpoints endpoints, DataFolder& dataFolder,
                     std::string deviceId);
    ~AnalyticsBinding() = default;
    AnalyticsBinding(const AnalyticsBinding&) = delete;
    AnalyticsBinding& operator=(const AnalyticsBinding&) = delete;

    [[nodiscard]] AnalyticsClient& client() { return *client_; }

private:
    std::unique_ptr<GameSession> session_;
    AnalyticsErrorReports reports_;
    // Bound before the client starts, so a queue file it cannot read is reported as an event.
    Binding<ErrorReportSink> reportsBinding_;
    std::unique_ptr<AnalyticsClient> client_;
    // Every screen's events reach the client through it while the client runs.
    AnalyticsEventSink events_;
    Binding<BackendEventSink> eventsBinding_;
};

}  // namespace inkvale
