#include "AnalyticsBinding.h"

#include <utility>

namespace inkvale {

AnalyticsBinding::AnalyticsBinding(HttpClient& http, const BackendAddresses& addresses,
                                   const std::filesystem::path& dataFolder, std::string deviceId)
    : AnalyticsBinding(http, AnalyticsEndpoints::fromBackend(addresses), dataFolder,
                       std::move(deviceId)) {}

AnalyticsBinding::AnalyticsBinding(HttpClient& http, AnalyticsEndpoints endpoints,
                                   const std::filesystem::path& dataFolder, std::string deviceId)
    : session_(std::make_unique<GameSession>()),
      reportsBinding_(reports_),
      client_(std::make_unique<AnalyticsClient>(http, std::move(endpoints), dataFolder,
                                                std::move(deviceId))) {}

}  // namespace inkvale
