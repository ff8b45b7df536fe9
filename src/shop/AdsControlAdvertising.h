#pragma once

#include <string_view>

#include "catalogue/Advertising.h"

namespace inkvale {

// The catalogue's view of the advertising: each operation is AdsControl's, with its gates.
// The quest rows and the scenarios sit below this folder and ask through the Advertising
// port; app/ binds one of these there.
class AdsControlAdvertising final : public Advertising {
public:
    void showAd(PlacementEnum placement, std::string_view questName,
                std::string_view author) override;
    void showRewardedAds(Action failed, Action succeeded, bool forceShow) override;
    [[nodiscard]] bool rewardedAdIsAllowed(bool showInfoMessage) override;
    [[nodiscard]] bool isRewardedAdReady() override;
    void showPartnerIapPromo(PlacementEnum placement, Action failed) override;
    [[nodiscard]] bool isTimeForShowPromo(PlacementEnum placement) override;
};

}  // namespace inkvale
