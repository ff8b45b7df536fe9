#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shop/BaseItem.h"
#include "shop/GameItems.h"
#include "ui/DialogBoxImageEnum.h"

namespace inkvale {

// A good bought with essence. A tap on the row opens "Приобретение товара" with the good's
// confirmation text; "yes" buys it.
class GameItem final : public BaseItem<std::int32_t> {
public:
    static constexpr std::string_view GOLD_PREFABS = "Prefabs/GoldItems/";
    static constexpr std::string_view ITEM_IMAGES = "Images/Interface/Shop/ItemsImages/";

    GameItem(GameItems value, std::string mainText, std::string secondaryText,
             std::string description, std::int32_t cost, std::int32_t changingValue,
             std::string butSprite, BuyAction buyAction, Checking checking);

    // Promotions are for essence packs only.
    void checkAndApplyPromotionIfNeeded(const std::vector<Promotion>& promotions) override;
    // The gold goods show their glowing template in "Image", the others their picture.
    void setItemImage() override;
    // "FREE" for a cost of 0, else the cost in digits, in the goods' dark brown.
    void setCostButton(std::int32_t cost, std::string_view sprite) override;
    [[nodiscard]] std::string rowName() const override { return std::string(toString(value_)); }

    [[nodiscard]] GameItems getItemName() const { return value_; }
    [[nodiscard]] const std::string& description() const { return description_; }
    // TIME for the rewarded video, MONEY for every other good.
    [[nodiscard]] DialogBoxImageEnum getImageType() const;

    // Too little essence: the toast, an ad-network promotion and the essence page. Otherwise
    // the good's action, then (for a good with a price) the essence taken with a save, the
    // balance shown, the congratulation, the panel rechecked and shop_item_bought.
    void buttonBuyClicked();

protected:
    void clicked() override;

private:
    GameItems value_;
    std::string description_;
};

}  // namespace inkvale
