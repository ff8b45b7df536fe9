#pragma once

#include <functional>
#include <string_view>

#include "platform/ads/AdResult.h"
#include "platform/ads/AdShowBehaviour.h"
#include "platform/ads/PromotionStore.h"

namespace inkvale {

class Button;
class Element;

// The house ads' purchase promotion ("Prefabs/Ads/OfferCard"): a card offering one store
// product. Buying asks the store; a completed purchase ends the promotion finished, a
// cancelled or failed one leaves the card up. Closing it ends it skipped. The card removes
// itself when it ends.
class OfferCardControl final : public AdShowBehaviour {
public:
    using Buy = std::function<void(PromotionStore::Done done)>;

    static constexpr std::string_view TYPE_NAME = "OfferCardControl";
    static constexpr std::string_view HEADER = "Специальное предложение";
    static constexpr std::string_view BUY_LABEL = "Купить";
    static constexpr std::string_view CLOSE_LABEL = "Не сейчас";

    static constexpr std::string_view HEADER_PATH = "Card/OfferHeader";
    static constexpr std::string_view TITLE_PATH = "Card/ProductTitle";
    static constexpr std::string_view DESCRIPTION_PATH = "Card/ProductDescription";
    static constexpr std::string_view PRICE_PATH = "Card/ProductPrice";
    static constexpr std::string_view BUY_PATH = "Card/BuyButton";
    static constexpr std::string_view BUY_LABEL_PATH = "Card/BuyButton/Text";
    static constexpr std::string_view CLOSE_PATH = "Card/CloseButton";
    static constexpr std::string_view CLOSE_LABEL_PATH = "Card/CloseButton/Text";
    static constexpr std::string_view TEST_BADGE_PATH = "Card/TestBadge";

    // Fills the card and wires its buttons. `ended` is called once. GameError naming the
    // missing child when the template lacks one.
    void begin(const PromotionOffer& offer, bool testMode, Buy buy, Ended ended);

    void onDestroy() override;

    [[nodiscard]] bool buying() const { return buying_; }

private:
    void setButtons(bool interactable);
    Element& child(std::string_view path) const;

    Buy buy_;
    Button* buyButton_ = nullptr;
    Button* closeButton_ = nullptr;
    bool buying_ = false;
    // Expires with this card, so a purchase that answers after the card went is dropped.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace inkvale
