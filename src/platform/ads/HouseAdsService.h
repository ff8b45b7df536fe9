#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdResult.h"
#include "platform/ads/AdvertisingService.h"
#include "platform/ads/HouseAdsConfig.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

class Behaviour;
class Element;
class PromotionStore;
class SceneManager;

// The local advertising service: the game's own house ads, drawn over the topmost drawn
// scene. "skipableAd" is an interstitial overlay with a short countdown and a close button;
// "rewardedVideo" plays a countdown that finishes it, can be skipped, and fails without a
// network; every other placement is a purchase promotion, an offer card for the store
// product configured for it. Ads are ready a short load after initialize. In test mode
// every overlay wears a test badge.
//
// Results reach the listener in the frame after the show ends, as a real service reports
// them. A show that cannot happen (not initialized or loaded, another ad on screen, no
// network, no product, no canvas) fails, with an error notice saying why. A show with an
// outcome scripted in AdScript ends with it without drawing anything.
class HouseAdsService final : public AdvertisingService {
public:
    static constexpr std::string_view INTERSTITIAL_PLACEMENT = "skipableAd";
    static constexpr std::string_view REWARDED_PLACEMENT = "rewardedVideo";
    static constexpr std::string_view OVERLAY_PREFAB = "Prefabs/Ads/AdOverlay";
    static constexpr std::string_view OFFER_PREFAB = "Prefabs/Ads/OfferCard";

    HouseAdsService(GameLoop& loop, SceneManager& scenes, HouseAdsConfig config = {});
    // Takes an ad still on screen away.
    ~HouseAdsService() override;
    HouseAdsService(const HouseAdsService&) = delete;
    HouseAdsService& operator=(const HouseAdsService&) = delete;

    void initialize(std::string_view accountId, bool testMode) override;
    void setListener(AdvertisingListener* listener) override { listener_ = listener; }
    [[nodiscard]] bool isReady(std::string_view placementId) const override;
    void show(std::string_view placementId) override;

    // The store the promotions sell through; observed. Without one promotions fail.
    void setStore(PromotionStore* store) { store_ = store; }

    [[nodiscard]] bool testMode() const { return testMode_; }
    [[nodiscard]] const std::string& accountId() const { return accountId_; }
    // The overlay or card on screen, or null.
    [[nodiscard]] Element* shownAd() const;
    // The product a promotion at this placement offers.
    [[nodiscard]] const std::string& productFor(std::string_view placementId) const;

private:
    struct Delivery {
        std::string placement;
        AdResult result;
    };

    void frame();
    void fail(std::string_view placementId, const std::string& why);
    void deliverLater(std::string_view placementId, AdResult result);
    [[nodiscard]] bool loaded() const;
    [[nodiscard]] bool networkAvailable() const;
    [[nodiscard]] Element* overlayParent() const;
    void track(Behaviour& behaviour);

    GameLoop& loop_;
    SceneManager& scenes_;
    HouseAdsConfig config_;
    AdvertisingListener* listener_ = nullptr;
    PromotionStore* store_ = nullptr;
    GameLoop::CallbackId frameCallback_ = 0;

    bool initialized_ = false;
    bool testMode_ = false;
    bool readyNoticed_ = false;
    double initializedAt_ = 0.0;
    std::string accountId_;

    std::vector<Delivery> deliveries_;
    Behaviour* shown_ = nullptr;
    std::weak_ptr<const int> shownLife_;
    // Expires with the service, so an overlay that ends after the service went (it is
    // destroyed at the end of a frame) reports to nobody.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace inkvale
