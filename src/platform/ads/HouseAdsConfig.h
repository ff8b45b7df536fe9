#pragma once

#include <functional>
#include <map>
#include <string>

namespace inkvale {

// How the house ads behave: how long loading and the countdowns take, and which store
// product each purchase promotion offers.
struct HouseAdsConfig {
    // Seconds after initialize before ads are ready.
    double loadSeconds = 1.0;
    // The interstitial can be closed after this many seconds.
    double interstitialSeconds = 5.0;
    // The rewarded video plays this long.
    double rewardedSeconds = 15.0;
    // The product a promotion offers unless its placement names another.
    std::string promotionProduct = "money2";
    std::map<std::string, std::string, std::less<>> promotionProducts;
    // Whether the network is there; a rewarded video needs it. Empty: always there.
    std::function<bool()> networkAvailable;
};

}  // namespace inkvale
