/*
 * Adapts the purchase service's events, which carry only a product, to one callback per purchase.
 * buy() queues the callback under its product id, and answer() matches an event to the oldest
 * entry with that id.
 */
#include "platform/ads/PurchasePromotionStore.h"

#include <utility>

#include "platform/DeviceCulture.h"

namespace inkvale {

PurchasePromotionStore::PurchasePromotionStore(PurchaseService& service) : service_(service) {
    completed_ = service_.onPurchaseCompleted(
        [this](const StoreProduct& product) { answer(product, true); });
    failed_ =
        service_.onPurchaseFailed([this](const StoreProduct& product) { answer(product, false); });
}

PurchasePromotionStore::~PurchasePromotionStore() {
    // Both handlers capture this, so they must not stay subscribed after the store is gone.
    service_.unsubscribe(completed_);
    service_.unsubscribe(failed_);
}

std::string PurchasePromotionStore::priceText(const StoreProduct& product) {
    return DeviceCulture::current().formatN2(product.localizedPrice) + " " +
           product.isoCurrencyCode;
}

std::optional<PromotionOffer> PurchasePromotionStore::offer(std::string_view productId) const {
    if (!service_.isInitialized()) {
        return std::nullopt;
    }
    const std::optional<StoreProduct> product = service_.product(productId);
    if (!product) {
        return std::nullopt;
    }
    return PromotionOffer{product->name, product->localizedTitle, product->localizedDescription,
                          priceText(*product)};
}

void PurchasePromotionStore::buy(std::string_view productId, Done done) {
    // Queued before the purchase starts, so an event raised during the call still finds its entry.
    waiting_.push_back(Waiting{std::string(productId), std::move(done)});
    service_.purchase(productId);
}

void PurchasePromotionStore::answer(const StoreProduct& product, bool bought) {
    // The oldest purchase of that product is the one the store answers.
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->productId == product.name) {
            // The callback is moved out and its entry erased before it runs, since it may call
            // buy() and reallocate the vector. With two "money2" entries waiting, the first event
            // answers the earlier one and the second the later.
            Done done = std::move(it->done);
            waiting_.erase(it);
            if (done) {
                done(bought);
            }
            return;
        }
    }
}

}  // namespace inkvale
