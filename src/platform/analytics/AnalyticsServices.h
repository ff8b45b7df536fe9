#pragma once

namespace inkvale {

class BeaconAnalytics;
class ItemAnalytics;

// The two platform analytics services bound in the current Process by app/ (or a test).
// The bound objects are observed, not owned: whoever binds one keeps it alive while it is
// bound, and binds null before it goes.
class AnalyticsServices {
public:
    static void bindBeacon(BeaconAnalytics* service);
    static void bindItems(ItemAnalytics* service);

    // Each fails with a GameError naming the missing service when nothing is bound.
    static BeaconAnalytics& beacon();
    static ItemAnalytics& items();

    static bool hasBeacon();
    static bool hasItems();
};

}  // namespace inkvale
