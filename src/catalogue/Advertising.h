#pragma once

#include <functional>
#include <string_view>

#include "catalogue/PlacementEnum.h"

namespace inkvale {

// What the quest rows and the scenarios ask of the advertising (src/shop's AdsControl sits
// above this folder, so app/ binds it here with a Binding<Advertising>; tests bind a
// scripted one). The operations are AdsControl's, with its rules.
class Advertising {
public:
    using Action = std::function<void()>;

    virtual ~Advertising() = default;

    // An interstitial at the placement when it is time for one.
    virtual void showAd(PlacementEnum placement, std::string_view questName,
                        std::string_view author) = 0;
    // A rewarded video: `succeeded` once it was watched, `failed` when it could not be shown.
    virtual void showRewardedAds(Action failed, Action succeeded, bool forceShow) = 0;
    [[nodiscard]] virtual bool rewardedAdIsAllowed(bool showInfoMessage) = 0;
    [[nodiscard]] virtual bool isRewardedAdReady() = 0;
    // A purchase promotion at the placement when one is due.
    virtual void showPartnerIapPromo(PlacementEnum placement, Action failed) = 0;
    [[nodiscard]] virtual bool isTimeForShowPromo(PlacementEnum placement) = 0;
};

}  // namespace inkvale
