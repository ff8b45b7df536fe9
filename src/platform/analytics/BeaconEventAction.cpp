/*
 * Keeps the event's name and parameters by value and looks the beacon service up only in run(),
 * which leaves them unchanged for another run.
 */
#include "BeaconEventAction.h"

#include "AnalyticsServices.h"
#include "BeaconAnalytics.h"

namespace inkvale {

BeaconEventAction::BeaconEventAction(std::string eventName,
                                     std::vector<AnalyticsParameter> parameters)
    : eventName_(std::move(eventName)), parameters_(std::move(parameters)) {}

void BeaconEventAction::run() const {
    AnalyticsServices::beacon().logEvent(eventName_, parameters_);
}

}  // namespace inkvale
