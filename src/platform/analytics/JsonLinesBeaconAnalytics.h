#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/analytics/BeaconAnalytics.h"
#include "platform/analytics/JsonLinesFile.h"

namespace inkvale {

// The local first analytics service: every event becomes one line of FILE_NAME in the data
// folder, {"time":"...Z","event":"tutorial_begin","parameters":[{"name":"type","value":"main"}]},
// with the parameters in the order given.
class JsonLinesBeaconAnalytics final : public BeaconAnalytics {
public:
    static constexpr std::string_view FILE_NAME = "analytics_beacon.jsonl";

    explicit JsonLinesBeaconAnalytics(const std::filesystem::path& dataFolder,
                                      JsonLinesFile::Clock clock = nullptr);

    void logEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    // The file can be opened for appending (its folder made when missing).
    void checkDependencies() override;

    [[nodiscard]] const std::filesystem::path& path() const { return file_.path(); }

private:
    JsonLinesFile file_;
    JsonLinesFile::Clock clock_;
};

}  // namespace inkvale
