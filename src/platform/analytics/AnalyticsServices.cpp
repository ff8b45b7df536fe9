#include "platform/analytics/AnalyticsServices.h"

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

struct BoundAnalytics {
    BeaconAnalytics* beacon = nullptr;
    ItemAnalytics* items = nullptr;
};

BoundAnalytics& bound() {
    return Process::current().state<BoundAnalytics>();
}

}  // namespace

void AnalyticsServices::bindBeacon(BeaconAnalytics* service) {
    bound().beacon = service;
}

void AnalyticsServices::bindItems(ItemAnalytics* service) {
    bound().items = service;
}

BeaconAnalytics& AnalyticsServices::beacon() {
    BeaconAnalytics* service = bound().beacon;
    if (service == nullptr) {
        throw GameError("No beacon analytics service is bound");
    }
    return *service;
}

ItemAnalytics& AnalyticsServices::items() {
    ItemAnalytics* service = bound().items;
    if (service == nullptr) {
        throw GameError("No item analytics service is bound");
    }
    return *service;
}

bool AnalyticsServices::hasBeacon() {
    return bound().beacon != nullptr;
}

bool AnalyticsServices::hasItems() {
    return bound().items != nullptr;
}

}  // namespace inkvale
