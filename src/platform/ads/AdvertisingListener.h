#pragma once

#include <string_view>

#include "platform/ads/AdResult.h"

namespace inkvale {

// What the advertising service tells the game, on the main thread, per placement id.
class AdvertisingListener {
public:
    virtual ~AdvertisingListener() = default;

    // An ad for the placement has loaded and can be shown.
    virtual void onAdReady(std::string_view placementId) = 0;
    // Something went wrong inside the service (not tied to one show).
    virtual void onAdError(std::string_view message) = 0;
    virtual void onAdStarted(std::string_view placementId) = 0;
    // A show of the placement has ended.
    virtual void onAdFinished(std::string_view placementId, AdResult result) = 0;
};

}  // namespace inkvale
