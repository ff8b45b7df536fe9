/*
 * Shows an essence pack as a shop row and credits its purchase. A matching promotion writes its id
 * and amount into a shared object and its texts into the row; the countdown's end clears them
 * again. A tap hands the store a callback that holds that shared object, so a purchase finishing
 * late still finds the promotion's current state. Completions go through grant, which picks the
 * amount, awards it, reports it and refreshes the balance label.
 */
#include "shop/PurchaseItem.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "platform/DeviceCulture.h"
#include "platform/TextUtil.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "server/AnalyticsClient.h"
#include "shop/EMPurchaser.h"
#include "shop/ShopControl.h"

namespace inkvale {

namespace {

// The packs' price colour: dark grey on the green button.
constexpr Color PACK_PRICE_COLOR{0.28F, 0.25F, 0.28F, 1.0F};

}  // namespace

// The price goes to the base, while the currency stays here because setCostButton writes it behind
// the number.
PurchaseItem::PurchaseItem(PurchaseItems value, std::string mainText, std::string secondaryText,
                           float price, std::string currency, std::string butSprite)
    : BaseItem(std::move(mainText), std::move(secondaryText), price, 0, std::move(butSprite), {},
               {}),
      value_(value),
      currency_(std::move(currency)) {}

// The number is formatted with a point first and localised last. 79 becomes "79.00", then "79."
// and "79"; 1.5 becomes "1.50", then "1.5", and gets the device's separator.
std::string PurchaseItem::priceText(float price) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.2f", static_cast<double>(price));
    std::string text = buffer.data();
    // The point stops this loop, so zeros of the whole part survive: "100.00" ends as "100.", not
    // "1".
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with('.')) {
        text.pop_back();
        return text;
    }
    return TextUtil::replaceAll(text, ".", DeviceCulture::current().decimalSeparator());
}

void PurchaseItem::setCostButton(float cost, std::string_view sprite) {
    if (Image* image = part(BUY_BUTTON).get<Image>()) {
        image->sprite = std::string(sprite);
    }
    if (Text* label = part(BUY_BUTTON_TEXT).get<Text>()) {
        label->text = priceText(cost) + " " + currency_;
        label->color = PACK_PRICE_COLOR;
    }
}

void PurchaseItem::setItemImage() {
    if (Image* image = part(IMAGE).get<Image>()) {
        // The product name doubles as the file name, so money3 needs an image "money3" in that
        // folder.
        image->sprite = std::string(ITEM_IMAGES) + getItemName();
    }
}

void PurchaseItem::checkAndApplyPromotionIfNeeded(const std::vector<Promotion>& promotions) {
    const std::string name = getItemName();
    for (const Promotion& promotion : promotions) {
        if (promotion.productId != name) {
            continue;
        }
        if (promotion.secondsLeft <= 0) {
            // Over already: a countdown from nothing would never reach its end.
            return;
        }
        // Id and amount are stored even when the row has no instance yet, because grant needs them
        // whether or not anything is shown.
        promotion_->id = std::to_string(promotion.id);
        promotion_->amount.set(promotion.newAmount);
        if (instance() != nullptr) {
            if (promotion.titleText) {
                setTitleText(*promotion.titleText);
            }
            if (promotion.descriptionText) {
                setDescriptionText(*promotion.descriptionText);
            }
            // The countdown's callback captures a bare this, so it checks the token before
            // touching the row.
            const std::weak_ptr<const int> alive = lifeToken();
            enablePromotionUI(promotion.secondsLeft, [this, alive] {
                if (!alive.expired()) {
                    revertFieldsToDefault();
                }
            });
        }
        return;
    }
}

void PurchaseItem::revertFieldsToDefault() {
    // This clears the object a pending purchase also holds, so a completion arriving after the
    // countdown credits the store's own amount.
    promotion_->amount.set(0);
    promotion_->id.reset();
    if (instance() != nullptr) {
        setTitleText(mainText());
        setDescriptionText(secondaryText());
        disablePromotionUI();
    }
}

void PurchaseItem::clicked() {
    // The completion may come after the shop has closed: it holds the promotion, not the row.
    // Only its first call is this pack's purchase; the adapter keeps the callback until the
    // next purchase, so anything it hands on later (a promo code) is credited as it comes.
    auto promotion = promotion_;
    // The flag is shared so that copies of the callback see the same value.
    auto first = std::make_shared<bool>(true);
    EMPurchaser::purchaseConsumable(value_, [promotion, first](std::int32_t amount) {
        const bool takePromotion = *first;
        *first = false;
        grant(*promotion, takePromotion, amount);
    });
}

void PurchaseItem::callBackOnPurchaseCompleted(std::int32_t amount) {
    grant(*promotion_, true, amount);
}

void PurchaseItem::grant(const ActivePromotion& promotion, bool takePromotion,
                         std::int32_t amount) {
    // The id marks a promotion as active, not the amount. With a store amount of 100 and a
    // promotion of 150, the first completion awards and reports 150; a later one keeps its own
    // amount and sends no message.
    const bool promoted = takePromotion && promotion.id.has_value();
    if (promoted) {
        amount = promotion.amount.get();
    }
    AwardControl::awardPlayer(AwardOccasions::PURCHASE, amount);
    EventParameters parameters{{"money", std::to_string(amount)}};
    if (promoted) {
        parameters.set("message", *promotion.id);
    }
    AnalyticsClient::sendEvent(EventEnum::essence_bought, std::move(parameters));
    ShopControl::updateMoneyText();
}

}  // namespace inkvale
