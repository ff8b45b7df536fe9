#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "AnalyticsClient.h"
#include "AnalyticsEndpoints.h"
#include "AnalyticsErrorReports.h"
#include "GameSession.h"

namespace inkvale {

class BackendAddresses;
class HttpClient;

// The analytics client wired into the game: the GameSession (first, so its report joins
// the pass of the same focus loss), the client, and the logger's error reports bound to it.
// app/ makes one on the loop's Process once the HTTP client exists and keeps it for the
// run; destroying it unbinds the logger and stops the client.
class AnalyticsBinding {
public:
    // The backend's addresses (BackendAddresses(ServerSettings::current()) in the game).
    AnalyticsBinding(HttpClient& http, const BackendAddresses& addresses,
                     const std::filesystem::path& dataFolder,
                     std::string deviceId = AnalyticsClient::systemDeviceId());
    AnalyticsBinding(HttpClient& http, AnalyticsEndpoints endpoints,
                     const std::filesystem::path& dataFolder, std::string deviceId);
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
