/*
 * Turns a show request into an overlay or offer card and its outcome into listener notices. show()
 * works through its refusals in a fixed order, instantiates a prefab, starts its control and keeps
 * a life token beside the raw pointer. The control's ended callback only queues a Delivery;
 * frame(), run by the game loop, hands the queue to the listener. Refused and scripted shows use
 * the same queue, so onAdFinished is never called from inside show(). initialize() must come
 * first, since loading is timed from it.
 */
#include "platform/ads/HouseAdsService.h"

#include <exception>
#include <utility>

#include "platform/ads/AdOverlayControl.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdvertisingListener.h"
#include "platform/ads/OfferCardControl.h"
#include "platform/ads/PromotionStore.h"
#include "platform/elements/Element.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

HouseAdsService::HouseAdsService(GameLoop& loop, SceneManager& scenes, HouseAdsConfig config)
    : loop_(loop), scenes_(scenes), config_(std::move(config)) {
    frameCallback_ = loop_.onFrame([this] { frame(); });
}

HouseAdsService::~HouseAdsService() {
    // The token goes before the ad is destroyed, so an ended callback fired by that destruction
    // finds it expired and queues nothing.
    life_.reset();
    loop_.remove(frameCallback_);
    if (Element* ad = shownAd(); ad != nullptr) {
        ad->destroy();
    }
}

void HouseAdsService::initialize(std::string_view accountId, bool testMode) {
    initialized_ = true;
    testMode_ = testMode;
    accountId_ = std::string(accountId);
    initializedAt_ = loop_.time();
    // Calling initialize again restarts the load time and lets the ready notices go out once more.
    readyNoticed_ = false;
}

bool HouseAdsService::loaded() const {
    // With loadSeconds at 1.0 and initialize at time 10.0, this is false at 10.9 and true from
    // 11.0.
    return initialized_ && loop_.time() - initializedAt_ >= config_.loadSeconds;
}

bool HouseAdsService::networkAvailable() const {
    return !config_.networkAvailable || config_.networkAvailable();
}

const std::string& HouseAdsService::productFor(std::string_view placementId) const {
    // The map's transparent comparator accepts the string_view without building a string. A
    // placement without an entry falls back to promotionProduct, "money2" by default.
    const auto it = config_.promotionProducts.find(placementId);
    return it != config_.promotionProducts.end() ? it->second : config_.promotionProduct;
}

bool HouseAdsService::isReady(std::string_view placementId) const {
    if (!loaded()) {
        return false;
    }
    if (placementId == REWARDED_PLACEMENT) {
        return networkAvailable();
    }
    if (placementId == INTERSTITIAL_PLACEMENT) {
        return true;
    }
    return store_ != nullptr && store_->offer(productFor(placementId)).has_value();
}

Element* HouseAdsService::shownAd() const {
    // The token is checked before shown_ is dereferenced, because the pointer may outlive the
    // behaviour it names.
    if (shown_ == nullptr || shownLife_.expired()) {
        return nullptr;
    }
    Element& ad = shown_->element();
    return ad.isDestroyed() ? nullptr : &ad;
}

Element* HouseAdsService::overlayParent() const {
    return scenes_.topDrawnCanvas();
}

void HouseAdsService::track(Behaviour& behaviour) {
    shown_ = &behaviour;
    shownLife_ = behaviour.lifeToken();
}

void HouseAdsService::show(std::string_view placementId) {
    if (!initialized_) {
        fail(placementId, "the advertising service is not initialized");
        return;
    }
    // A scripted result is taken before the load, network and canvas checks, so it works while
    // those would refuse. A show before initialize has already returned and leaves the script
    // unconsumed.
    if (const std::optional<AdResult> scripted = AdScript::takeNext()) {
        if (listener_ != nullptr) {
            listener_->onAdStarted(placementId);
        }
        deliverLater(placementId, *scripted);
        return;
    }
    if (shownAd() != nullptr) {
        fail(placementId, "another ad is on screen");
        return;
    }
    if (!loaded()) {
        fail(placementId, "no ad is loaded yet");
        return;
    }
    const bool rewarded = placementId == REWARDED_PLACEMENT;
    if (rewarded && !networkAvailable()) {
        fail(placementId, "no network to load the video");
        return;
    }
    Element* parent = overlayParent();
    if (parent == nullptr) {
        fail(placementId, "no drawn canvas to show the ad on");
        return;
    }
    // The callback needs its own copy of the id, as the caller's string_view may be gone when the
    // ad ends.
    const std::string placement(placementId);
    auto ended = [this, placement, alive = std::weak_ptr<const int>(life_)](AdResult result) {
        if (!alive.expired()) {
            deliverLater(placement, result);
        }
    };
    try {
        if (rewarded || placementId == INTERSTITIAL_PLACEMENT) {
            Element& overlay = scenes_.instantiate(OVERLAY_PREFAB, *parent);
            auto* control = overlay.get<AdOverlayControl>();
            if (control == nullptr) {
                overlay.destroy();
                fail(placementId, std::string(OVERLAY_PREFAB) + " has no AdOverlayControl");
                return;
            }
            control->begin(
                rewarded ? AdOverlayControl::Kind::Rewarded : AdOverlayControl::Kind::Interstitial,
                rewarded ? config_.rewardedSeconds : config_.interstitialSeconds, testMode_, ended);
            track(*control);
        } else {
            const std::string& product = productFor(placementId);
            const std::optional<PromotionOffer> offer =
                store_ != nullptr ? store_->offer(product) : std::nullopt;
            if (!offer) {
                fail(placementId, "the store has no product " + product);
                return;
            }
            Element& card = scenes_.instantiate(OFFER_PREFAB, *parent);
            auto* control = card.get<OfferCardControl>();
            if (control == nullptr) {
                card.destroy();
                fail(placementId, std::string(OFFER_PREFAB) + " has no OfferCardControl");
                return;
            }
            PromotionStore* store = store_;
            control->begin(
                *offer, testMode_,
                [store, product](PromotionStore::Done done) {
                    store->buy(product, std::move(done));
                },
                ended);
            track(*control);
        }
    } catch (const std::exception& failure) {
        if (Element* ad = shownAd(); ad != nullptr) {
            ad->destroy();
        }
        shown_ = nullptr;
        fail(placementId, failure.what());
        return;
    }
    // The start is announced only once the ad is up; a refused show gives an error and a Failed
    // result without onAdStarted.
    if (listener_ != nullptr) {
        listener_->onAdStarted(placementId);
    }
}

void HouseAdsService::fail(std::string_view placementId, const std::string& why) {
    if (listener_ != nullptr) {
        // The error is raised at once, while the Failed result waits for the next run of frame().
        listener_->onAdError("Cannot show " + std::string(placementId) + ": " + why);
    }
    deliverLater(placementId, AdResult::Failed);
}

void HouseAdsService::deliverLater(std::string_view placementId, AdResult result) {
    deliveries_.push_back(Delivery{std::string(placementId), result});
}

void HouseAdsService::frame() {
    if (!readyNoticed_ && loaded()) {
        readyNoticed_ = true;
        if (listener_ != nullptr) {
            listener_->onAdReady(INTERSTITIAL_PLACEMENT);
            if (networkAvailable()) {
                listener_->onAdReady(REWARDED_PLACEMENT);
            }
        }
    }
    if (deliveries_.empty()) {
        return;
    }
    std::vector<Delivery> due;
    // Swapping empties the member queue before any listener runs. A listener that calls show()
    // from onAdFinished then adds to deliveries_, not to the vector being walked, and that result
    // comes in a later frame.
    due.swap(deliveries_);
    for (const Delivery& delivery : due) {
        // Checked for each delivery because a listener may clear itself while handling the
        // previous one.
        if (listener_ != nullptr) {
            listener_->onAdFinished(delivery.placement, delivery.result);
        }
    }
}

}  // namespace inkvale
