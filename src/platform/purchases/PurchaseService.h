#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/purchases/StoreProduct.h"

namespace inkvale {

// The platform's in-app purchase service: a catalogue of products with their localized
// data, purchases, the products the store still holds for the player, and promo codes.
//
// Every purchase request ends, later, in exactly one event for its product: completed
// (the store has charged the player) or failed (nothing was charged). Completed events
// also arrive for purchases the game did not start: a redeemed promo code, a bundle sold
// through the ad network, a purchase left over from an earlier run. Events are raised on
// the game's main thread; handlers run in subscription order.
class PurchaseService {
public:
    using ProductHandler = std::function<void(const StoreProduct& product)>;
    using SubscriptionId = std::uint64_t;

    PurchaseService() = default;
    virtual ~PurchaseService() = default;
    PurchaseService(const PurchaseService&) = delete;
    PurchaseService& operator=(const PurchaseService&) = delete;

    // Connects to the store and reads its catalogue. GameError when that fails; the
    // service then stays uninitialised.
    virtual void initialize() = 0;
    // Whether the catalogue can be used.
    [[nodiscard]] virtual bool isInitialized() const = 0;
    // The catalogue's products in the store's fixed order; empty while uninitialised.
    [[nodiscard]] virtual std::vector<StoreProduct> allProducts() const = 0;
    // One product's localized data; absent for a name the catalogue does not hold.
    [[nodiscard]] virtual std::optional<StoreProduct> product(std::string_view name) const = 0;

    // Starts a purchase; its one event follows later.
    virtual void purchase(std::string_view name) = 0;
    // Whether the store still reports the product as owned by this player.
    [[nodiscard]] virtual bool isProductOwned(std::string_view name) = 0;
    // Redeems a store promo code: its product's completed event follows. GameError naming
    // the code when the store does not take it (unknown, used up, store not ready).
    virtual void redeemPromoCode(std::string_view code) = 0;

    SubscriptionId onPurchaseCompleted(ProductHandler handler);
    SubscriptionId onPurchaseFailed(ProductHandler handler);
    // True when the subscription existed. Safe from inside a handler.
    bool unsubscribe(SubscriptionId id);
    [[nodiscard]] std::size_t completedListenerCount() const;

protected:
    // Raise an event to every handler subscribed when it starts (one removed meanwhile is
    // skipped). The number of handlers called; a handler's failure propagates after the
    // others have run.
    std::size_t raiseCompleted(const StoreProduct& product);
    std::size_t raiseFailed(const StoreProduct& product);

private:
    struct Subscription {
        SubscriptionId id = 0;
        bool completed = false;
        ProductHandler handler;
    };

    SubscriptionId subscribe(bool completed, ProductHandler handler);
    std::size_t raise(bool completed, const StoreProduct& product);

    std::vector<Subscription> subscriptions_;
    SubscriptionId nextId_ = 1;
};

}  // namespace inkvale
