#include "AnalyticsBinding.h"

#include <utility>

#include "platform/log/SimpleLogger.h"

namespace inkvale {

AnalyticsBinding::AnalyticsBinding(HttpClient& http, const BackendAddresses& addresses,
                                   DataFolder& dataFolder, const DeviceIdentity& device)
    : AnalyticsBinding(http, AnalyticsEndpoints::fromBackend(addresses), dataFolder,
                       AnalyticsClient::systemDeviceId(device)) {}

AnalyticsBinding::AnalyticsBinding(HttpClient& http, AnalyticsEndpoints endpoints,
                                   DataFolder& dataFolder, std::string deviceId)
    : session_(std::make_unique<GameSession>()) {
    // Bound before the client starts, so a queue file it cannot read is reported as an event.
    SimpleLogger::bindErrorReports(&reports_);
    try {
        client_ = std::make_unique<AnalyticsClient>(http, std::move(endpoints), dataFolder,
                                                    std::move(deviceId));
    } catch (...) {
        SimpleLogger::bindErrorReports(nullptr);
        throw;
    }
}

AnalyticsBinding::~AnalyticsBinding() {
    SimpleLogger::bindErrorReports(nullptr);
}

}  // namespace inkvale
