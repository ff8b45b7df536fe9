/*
 * Looks up each analytics binding separately, so one can be bound without the other; the has
 * checks compare bound() with null and can be asked before the accessors.
 */
#include "platform/analytics/AnalyticsServices.h"

#include "platform/Binding.h"
#include "platform/analytics/BeaconAnalytics.h"
#include "platform/analytics/ItemAnalytics.h"

namespace inkvale {

BeaconAnalytics& AnalyticsServices::beacon() {
    return Binding<BeaconAnalytics>::current();
}

ItemAnalytics& AnalyticsServices::items() {
    return Binding<ItemAnalytics>::current();
}

bool AnalyticsServices::hasBeacon() {
    return Binding<BeaconAnalytics>::bound() != nullptr;
}

bool AnalyticsServices::hasItems() {
    return Binding<ItemAnalytics>::bound() != nullptr;
}

}  // namespace inkvale
