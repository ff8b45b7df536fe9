/*
 * Runs one shop row sold for essence, from its picture and price button to the purchase. A tap
 * goes through clicked to a confirmation dialog, and its yes answer reaches buttonBuyClicked,
 * which checks the balance, runs the buy action and then charges the price. The action may free
 * the row, so the row's fields are read before it and copies are used after it.
 */
#include "shop/GameItem.h"

#include <utility>

#include "catalogue/GameControl.h"
#include "catalogue/PromotionOffers.h"
#include "catalogue/ValueTypeEnum.h"
#include "platform/analytics/EventEnum.h"
#include "platform/analytics/EventParameters.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/loop/TransactionId.h"
#include "server/AnalyticsClient.h"
#include "shop/ShopControl.h"
#include "shop/ShopPanel.h"
#include "shop/ShopTexts.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

// The goods' price colour: dark brown on the yellow button.
constexpr Color GOODS_PRICE_COLOR{0.31F, 0.10F, 0.01F, 1.0F};

// Decides between template and plain picture in setItemImage, so a new good with a template in
// GOLD_PREFABS must be added here.
bool isGold(GameItems item) {
    return item == GameItems::GoldInk || item == GameItems::GoldEye ||
           item == GameItems::GoldBookmark;
}

}  // namespace

GameItem::GameItem(GameItems value, std::string mainText, std::string secondaryText,
                   std::string description, std::int32_t cost, std::int32_t changingValue,
                   std::string butSprite, BuyAction buyAction, Checking checking)
    : BaseItem(std::move(mainText), std::move(secondaryText), cost, changingValue,
               std::move(butSprite), std::move(buyAction), std::move(checking)),
      value_(value),
      description_(std::move(description)) {}

// Deliberately empty: the price of a good stays as constructed whatever promotions are passed.
void GameItem::checkAndApplyPromotionIfNeeded(const std::vector<Promotion>& /*promotions*/) {}

void GameItem::setItemImage() {
    Element& picture = part(IMAGE);
    const std::string name(toString(value_));
    if (isGold(value_)) {
        // The enum name completes the path, so GoldEye loads "Prefabs/GoldItems/GoldEye". The
        // element's own Image is then removed, leaving the template as the only picture.
        ObjectCreateUtil::simplePrefabInstantiate(std::string(GOLD_PREFABS) + name, &picture, true);
        picture.remove<Image>();
        return;
    }
    if (Image* image = picture.get<Image>()) {
        image->sprite = std::string(ITEM_IMAGES) + name;
    }
}

void GameItem::setCostButton(std::int32_t cost, std::string_view sprite) {
    Element& button = part(BUY_BUTTON);
    if (Image* image = button.get<Image>()) {
        image->sprite = std::string(sprite);
    }
    if (Text* label = part(BUY_BUTTON_TEXT).get<Text>()) {
        // A cost of 250 reads "250".
        label->text = cost == 0 ? std::string(ShopTexts::FREE_LABEL) : std::to_string(cost);
        label->color = GOODS_PRICE_COLOR;
    }
}

DialogBoxImageEnum GameItem::getImageType() const {
    return value_ == GameItems::AdWatch ? DialogBoxImageEnum::TIME : DialogBoxImageEnum::MONEY;
}

void GameItem::clicked() {
    // The dialog may be answered after the page was rebuilt and this row freed. The weak token
    // tells the callback so, and an expired one makes the answer do nothing.
    const std::weak_ptr<const int> alive = lifeToken();
    MessageControl::showDialog(
        ShopTexts::BUY_DIALOG_TITLE, description_,
        [this, alive] {
            if (!alive.expired()) {
                buttonBuyClicked();
            }
        },
        getImageType(), MessageAlignment::LEFT);
}

void GameItem::buttonBuyClicked() {
    const std::int32_t price = cost();
    // A balance equal to the price is enough: with a price of 300, 299 is refused and 300 buys.
    if (GameControl::getValue(ValueTypeEnum::MONEY) < price) {
        MessageControl::showToastMessage(ShopTexts::NOT_ENOUGH_ESSENCE);
        PromotionOffers::consider(PlacementEnum::NotEnoughEssenceToBuyItem);
        ShopControl::openPage(ShopControl::MONEY_PAGE);
        return;
    }
    // One id goes to both the action and the charge, so the two records of a purchase can be
    // matched.
    const std::string transactionId = transactionIdNow();
    // The action may rebuild this page and free this item: what follows uses copies only.
    const GameItems good = value_;
    ShopPanel<std::int32_t>* panel = parent();
    invokeBuyAction(transactionId);
    // A free good ends here: no charge, no congratulation, no recheck and no shop_item_bought.
    if (price == 0) {
        return;
    }
    // The price is passed negated, so 300 is added as -300. This comes before updateMoneyText,
    // which would otherwise show the old balance.
    GameControl::addMoney(-price, true, ShopControl::GAME_ITEM_BUY_CONTEXT, std::nullopt,
                          transactionId);
    ShopControl::updateMoneyText();
    MessageControl::showToastMessage(good == GameItems::MegaBundle ? ShopTexts::MEGA_BUNDLE_BOUGHT
                                                                   : ShopTexts::BOUGHT);
    if (panel != nullptr) {
        panel->recheckItemConditions();
    }
    AnalyticsClient::sendEvent(
        EventEnum::shop_item_bought,
        EventParameters{{"item", std::string(toString(good))}, {"money", std::to_string(price)}});
}

}  // namespace inkvale
