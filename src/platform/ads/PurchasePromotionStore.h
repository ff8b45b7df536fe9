#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/PromotionStore.h"
#include "platform/purchases/PurchaseService.h"

namespace inkvale {

// The house ads' promotions sold through the platform's in-app purchase service: the card
// shows the store's localized title, description and price ("149,00 RUB" in the device's
// culture), and a purchase is done when the service's completed or failed event for that
// product comes. Granting what was bought stays with the game's own purchase handler, which
// gets the same completed event.
class PurchasePromotionStore final : public PromotionStore {
public:
    // `service` is observed and must outlive this store.
    explicit PurchasePromotionStore(PurchaseService& service);
    ~PurchasePromotionStore() override;
    PurchasePromotionStore(const PurchasePromotionStore&) = delete;
    PurchasePromotionStore& operator=(const PurchasePromotionStore&) = delete;

    [[nodiscard]] std::optional<PromotionOffer> offer(std::string_view productId) const override;
    void buy(std::string_view productId, Done done) override;

    // The "{0:N2}" price in the device's culture and the currency code.
    [[nodiscard]] static std::string priceText(const StoreProduct& product);
    [[nodiscard]] std::size_t waitingCount() const { return waiting_.size(); }

private:
    struct Waiting {
        std::string productId;
        Done done;
    };

    void answer(const StoreProduct& product, bool bought);

    PurchaseService& service_;
    PurchaseService::SubscriptionId completed_ = 0;
    PurchaseService::SubscriptionId failed_ = 0;
    std::vector<Waiting> waiting_;
};

}  // namespace inkvale
