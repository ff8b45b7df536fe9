/*
 * Records requests and reports results on the caller's stack, with no frame or timer involved.
 * show() marks the placement pending and announces the start; a queued result then goes through
 * finishPending(), the same path a test uses to end a show by hand.
 */
#include "platform/ads/ScriptedAdvertisingService.h"

#include "platform/GameError.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdvertisingListener.h"

namespace inkvale {

void ScriptedAdvertisingService::initialize(std::string_view accountId, bool testMode) {
    initialized_ = true;
    accountId_ = std::string(accountId);
    testMode_ = testMode;
}

bool ScriptedAdvertisingService::isReady(std::string_view placementId) const {
    return ready_.find(placementId) != ready_.end();
}

void ScriptedAdvertisingService::show(std::string_view placementId) {
    shows_.emplace_back(placementId);
    // Must precede finishPending(), which throws when nothing is pending. A newer show replaces an
    // earlier pending one.
    pending_ = std::string(placementId);
    if (listener_ != nullptr) {
        listener_->onAdStarted(placementId);
    }
    std::optional<AdResult> result;
    // AdScript is asked only when the own queue is empty, so its results stay unconsumed until
    // then.
    if (!queued_.empty()) {
        result = queued_.front();
        queued_.pop_front();
    } else {
        result = AdScript::takeNext();
    }
    if (result) {
        finishPending(*result);
    }
}

void ScriptedAdvertisingService::setReady(std::string_view placementId, bool ready) {
    if (ready) {
        ready_.emplace(placementId);
    } else if (const auto it = ready_.find(placementId); it != ready_.end()) {
        ready_.erase(it);
    }
}

void ScriptedAdvertisingService::finishPending(AdResult result) {
    if (!pending_) {
        throw GameError("No ad is being shown, so none can end " + std::string(toString(result)));
    }
    // Copied and cleared before the notice, so a listener may start another show from onAdFinished
    // without its new pending placement being wiped.
    const std::string placement = *pending_;
    pending_.reset();
    if (listener_ != nullptr) {
        listener_->onAdFinished(placement, result);
    }
}

void ScriptedAdvertisingService::raiseReady(std::string_view placementId) {
    if (listener_ != nullptr) {
        listener_->onAdReady(placementId);
    }
}

void ScriptedAdvertisingService::raiseError(std::string_view message) {
    if (listener_ != nullptr) {
        listener_->onAdError(message);
    }
}

void ScriptedAdvertisingService::raiseFinished(std::string_view placementId, AdResult result) {
    // With "skipableAd" pending, a finish for "rewardedVideo" reaches the listener but leaves
    // "skipableAd" pending.
    if (pending_ && *pending_ == placementId) {
        pending_.reset();
    }
    if (listener_ != nullptr) {
        listener_->onAdFinished(placementId, result);
    }
}

}  // namespace inkvale
