#pragma once

namespace inkvale {

class BeaconAnalytics;
class ItemAnalytics;

// The two platform analytics services, bound in the current Process by app/ (or a test)
// with a Binding<BeaconAnalytics> and a Binding<ItemAnalytics>. The bound objects are
// observed, not owned: the binding ends before they do.
class AnalyticsServices {
public:
    AnalyticsServices() = delete;

    // Each fails with a GameError naming the missing port when nothing is bound.
    static BeaconAnalytics& beacon();
    static ItemAnalytics& items();

    static bool hasBeacon();
    static bool hasItems();
};

}  // namespace inkvale
