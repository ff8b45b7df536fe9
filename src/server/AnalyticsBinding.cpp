/*
 * Builds the analytics client together with its session and sinks, in the order the header
 * declares the members, whatever order the initialiser list has. The first constructor only
 * derives endpoints and a device id, then delegates to the second.
 */
#include "AnalyticsBinding.h"

#include <utility>

namespace inkvale {

AnalyticsBinding::AnalyticsBinding(HttpClient& http, const BackendAddresses& addresses,
                                   DataFolder& dataFolder, const DeviceIdentity& device)
    : AnalyticsBinding(http, AnalyticsEndpoints::fromBackend(addresses), dataFolder,
                       AnalyticsClient::systemDeviceId(device)) {}

AnalyticsBinding::AnalyticsBinding(HttpClient& http, AnalyticsEndpoints endpoints,
                                   DataFolder& dataFolder, std::string deviceId)
    : session_(std::make_unique<GameSession>()),
      reportsBinding_(reports_),
      client_(std::make_unique<AnalyticsClient>(http, std::move(endpoints), dataFolder,
                                                std::move(deviceId))),
      eventsBinding_(events_) {}

}  // namespace inkvale
