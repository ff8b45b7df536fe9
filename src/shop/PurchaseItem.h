#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/HackSecureObject.h"
#include "shop/BaseItem.h"
#include "shop/PurchaseItems.h"

namespace inkvale {

// An essence pack sold for real money through the store. A tap starts the store's purchase
// (its own sheet follows, no dialog of ours); the essence arrives through the purchase
// adapter's completion. A running promotion replaces the pack's texts and the essence it
// credits until its countdown ends.
class PurchaseItem final : public BaseItem<float> {
public:
    static constexpr std::string_view ITEM_IMAGES = "Images/Interface/Shop/ItemsImages/";

    PurchaseItem(PurchaseItems value, std::string mainText, std::string secondaryText, float price,
                 std::string currency, std::string butSprite);

    // The first promotion for this product applies: its id and amount are kept, its texts
    // shown where it has them, and its countdown started with revertFieldsToDefault at the
    // end. One already over (no seconds left) is not applied.
    void checkAndApplyPromotionIfNeeded(const std::vector<Promotion>& promotions) override;
    void setItemImage() override;
    // "{price} {currency}", the price as the device writes numbers, in the packs' grey.
    void setCostButton(float cost, std::string_view sprite) override;
    [[nodiscard]] std::string rowName() const override { return getItemName(); }

    // The product name ("money3").
    [[nodiscard]] std::string getItemName() const { return toString(value_); }
    [[nodiscard]] const std::string& currency() const { return currency_; }
    [[nodiscard]] std::int32_t activePromotionAmount() const { return promotion_->amount.get(); }
    [[nodiscard]] const std::optional<std::string>& activePromotionId() const {
        return promotion_->id;
    }

    // Promotion off: amount 0, no id, the configured texts, the badge and countdown hidden.
    void revertFieldsToDefault();
    // The essence of this pack's purchase arrived: the promotion's amount where one is active,
    // given through the award popup as bought essence, reported as essence_bought, and the
    // shop's balance shown.
    void callBackOnPurchaseCompleted(std::int32_t amount);

    // The price as the button writes it, with the device's decimal separator ("79", "1,99").
    [[nodiscard]] static std::string priceText(float price);

protected:
    void clicked() override;

private:
    // Shared with the purchase's completion, which may arrive after the row is gone.
    struct ActivePromotion {
        HackSecureObject amount{0};
        std::optional<std::string> id;
    };
    // Credits a completed purchase, taking the promotion's amount and id when asked to.
    static void grant(const ActivePromotion& promotion, bool takePromotion, std::int32_t amount);

    PurchaseItems value_;
    std::string currency_;
    std::shared_ptr<ActivePromotion> promotion_ = std::make_shared<ActivePromotion>();
};

}  // namespace inkvale
