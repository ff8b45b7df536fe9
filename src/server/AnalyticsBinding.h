#pragma once

#include <memory>
#include <string>

#include "AnalyticsClient.h"
#include "AnalyticsEndpoints.h"
#include "AnalyticsErrorReports.h"
#include "GameSession.h"

namespace inkvale {

class BackendAddresses;
class DataFolder;
class DeviceIdentity;
class HttpClient;

// The analytics client wired into the game: the GameSession (first, so its report joins
// the pass of the same focus loss), the client, and the logger's error reports bound to it.
// app/ makes one on the loop's Process once the HTTP client exists and keeps it for the
// run; destroying it unbinds the logger and stops the client.
class AnalyticsBinding {
public:
    // The backend's addresses (BackendAddresses(ServerSettings::current()) in the game) and
    // the device id of `device`. `http` and `dataFolder` are observed and must outlive the
    // binding.
    AnalyticsBinding(HttpClient& http, const BackendAddresses& addresses, DataFolder& dataFolder,
                     const DeviceIdentity& device);
    AnalyticsBinding(HttpClient& http, AnalyticsEndpoints endpoints, DataFolder& dataFolder,
                     std::string deviceId);
    ~AnalyticsBinding();
    AnalyticsBinding(const AnalyticsBinding&) = delete;
    AnalyticsBinding& operator=(const AnalyticsBinding&) = delete;

    [[nodiscard]] AnalyticsClient& client() { return *client_; }

private:
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<AnalyticsClient> client_;
    AnalyticsErrorReports reports_;
};

}  // namespace inkvale
