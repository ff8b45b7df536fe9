#pragma once

#include <string>
#include <vector>

#include "AnalyticsParameter.h"

namespace inkvale {

// One event of the first analytics service, built now and logged later: the parameters
// are fixed when the action is made, and run() hands the event to the bound service.
class BeaconEventAction {
public:
    BeaconEventAction(std::string eventName, std::vector<AnalyticsParameter> parameters);

    // Logs the event to the bound beacon service. GameError when none is bound or the
    // service refuses the event.
    void run() const;
    void operator()() const { run(); }

    [[nodiscard]] const std::string& eventName() const { return eventName_; }
    [[nodiscard]] const std::vector<AnalyticsParameter>& parameters() const { return parameters_; }

private:
    std::string eventName_;
    std::vector<AnalyticsParameter> parameters_;
};

}  // namespace inkvale
