/*
 * Forwards each call of the Advertising port to the static AdsControl method of the same name; it
 * holds no state and adds no checks, so gates and error handling are those of AdsControl.
 */
#include "shop/AdsControlAdvertising.h"

#include <utility>

#include "shop/AdsControl.h"

namespace inkvale {

void AdsControlAdvertising::showAd(PlacementEnum placement, std::string_view questName,
                                   std::string_view author) {
    AdsControl::showAd(placement, questName, author);
}

void AdsControlAdvertising::showRewardedAds(Action failed, Action succeeded, bool forceShow) {
    // Both callbacks have one type, so failed must stay ahead of succeeded here.
    AdsControl::showRewardedAds(std::move(failed), std::move(succeeded), forceShow);
}

bool AdsControlAdvertising::rewardedAdIsAllowed(bool showInfoMessage) {
    return AdsControl::rewardedAdIsAllowed(showInfoMessage);
}

bool AdsControlAdvertising::isRewardedAdReady() {
    return AdsControl::isRewardedAdReady();
}

void AdsControlAdvertising::showPartnerIapPromo(PlacementEnum placement, Action failed) {
    AdsControl::showPartnerIapPromo(placement, std::move(failed));
}

bool AdsControlAdvertising::isTimeForShowPromo(PlacementEnum placement) {
    return AdsControl::isTimeForShowPromo(placement);
}

}  // namespace inkvale
