#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/PlacementEnum.h"
#include "platform/Binding.h"
#include "platform/ads/AdvertisingListener.h"

namespace inkvale {

class AdvertisingService;

// The game's adapter to the advertising service: shows placements, turns the service's
// results into the caller's callbacks and reports shown ads as "ad_shown". One set of
// callbacks is pending at a time; a new show replaces it. A result for another placement
// than the pending one (a late answer of a replaced show) is only logged.
//
// app/ creates one when the main scene is set up and keeps it for the run; it binds itself
// as the current Process's instance for its life (AdsControl finds it there).
class PartnerAdControl final : public AdvertisingListener {
public:
    using Action = std::function<void()>;

    // The game's account with the advertising service.
    static constexpr std::string_view ADS_ACCOUNT_ID = "inkvale-7731";

    // Registers as the service's listener and initialises it with the account, in test mode
    // when beta tests are on. `service` is observed and must outlive this control.
    PartnerAdControl(AdvertisingService& service, bool testMode);
    ~PartnerAdControl() override;
    PartnerAdControl(const PartnerAdControl&) = delete;
    PartnerAdControl& operator=(const PartnerAdControl&) = delete;

    // The current Process's control, or null.
    [[nodiscard]] static PartnerAdControl* instance();

    // Shows the placement; finished or skipped sends "ad_shown" (type "5") before the
    // caller's action runs.
    void showAd(PlacementEnum placement, std::string_view questName, std::string_view author,
                Action finished, Action failed, Action skipped);
    // Shows the rewarded video; finishing runs the caller's action, then records the time in
    // LAST_REWARDED_AD_SHOWN_TIME and sends "ad_shown" (type "3").
    void showRewardedAd(Action finished, Action failed, Action skipped);
    [[nodiscard]] bool isRewardedAdReady() const;

    // The placement id of the show whose result is awaited, if any.
    [[nodiscard]] const std::optional<std::string>& pendingPlacement() const { return pending_; }

    void onAdReady(std::string_view placementId) override;
    void onAdError(std::string_view message) override;
    void onAdStarted(std::string_view placementId) override;
    void onAdFinished(std::string_view placementId, AdResult result) override;

private:
    void show(std::string_view placementId, Action finished, Action failed, Action skipped);

    AdvertisingService& service_;
    Binding<PartnerAdControl> instance_;
    std::optional<std::string> pending_;
    Action finished_;
    Action failed_;
    Action skipped_;
};

}  // namespace inkvale
