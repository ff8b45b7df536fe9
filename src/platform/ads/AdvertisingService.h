#pragma once

#include <string_view>

namespace inkvale {

class AdvertisingListener;

// The platform's advertising service: placements by id, each configured in the service as
// an interstitial, a rewarded video or a purchase promotion. Results come to the listener.
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    // Starts the service with the game's account; test mode shows test ads only.
    virtual void initialize(std::string_view accountId, bool testMode) = 0;
    // Observed, not owned; null stops the notices.
    virtual void setListener(AdvertisingListener* listener) = 0;
    [[nodiscard]] virtual bool isReady(std::string_view placementId) const = 0;
    // Shows the placement; the end comes as onAdFinished (failed when it cannot be shown).
    virtual void show(std::string_view placementId) = 0;
};

}  // namespace inkvale
