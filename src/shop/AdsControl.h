#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/PlacementEnum.h"

namespace inkvale {

class PartnerAdControl;

// Decides whether and when ads may be shown: interstitials after a warm-up counter and a
// pause between two of them, rewarded videos after a pause since the last one watched (a
// promotion may take a rewarded video's place), and purchase promotions behind six
// conditions. Shows go through the PartnerAdControl found at setUp. State per Process.
//
// Advertising removal is the callers' test before they ask for an interstitial; rewarded
// videos and promotions do not look at it.
class AdsControl {
public:
    using Action = std::function<void()>;
    using WallClock = std::chrono::sys_seconds;

    AdsControl() = delete;

    static constexpr std::string_view REWARDED_PAUSE_TOAST =
        "Рекламу можно будет посмотреть через:\n";

    // With the main scene: finds the adapter (logs the error "Partner ads control not
    // found!" and goes on without one) and sets the last interstitial's time to
    // 1 January 2018, 00:00.
    static void setUp();

    // An interstitial at the placement when timeToAd() allows it, with no callbacks.
    static void showAd(PlacementEnum placement, std::string_view questName,
                       std::string_view author);
    // The interstitial gate; counts the warm-up in ADS_COUNTER.
    [[nodiscard]] static bool timeToAd();

    // A rewarded video, or a promotion at RewardedAdPromo in its place. Unless forced, it
    // waits out the rewarded-video pause (with a toast saying how long when refused).
    static void showRewardedAds(Action failed, Action succeeded, bool forceShow);
    // Whether REWARDED_AD_RELOAD_TIME seconds passed since the last rewarded video.
    [[nodiscard]] static bool rewardedAdIsAllowed(bool showInfoMessage);
    [[nodiscard]] static bool isRewardedAdReady();

    // A purchase promotion at the placement when isTimeForShowPromo allows it.
    static void showPartnerIapPromo(PlacementEnum placement, Action failed);
    [[nodiscard]] static bool isTimeForShowPromo(PlacementEnum placement);

    // Whole seconds from a local date-time to now, rounded down.
    [[nodiscard]] static std::int64_t getTimePassedInSeconds(WallClock from);

    // The local date-time of the last interstitial of this run.
    [[nodiscard]] static WallClock lastTimeAdShown();
    // "{0:D2} мин {1:D2} сек" with the minutes and seconds of a span of seconds.
    [[nodiscard]] static std::string remainingTimeText(std::int64_t seconds);
    // The local date-time now, whole seconds.
    [[nodiscard]] static WallClock now();

private:
    // The adapter found at setUp, while it still lives; GameError otherwise.
    static PartnerAdControl& adapter();
    static void markPromoShown(PlacementEnum placement);
};

}  // namespace inkvale
