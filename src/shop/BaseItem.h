#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/HackSecureObject.h"
#include "catalogue/Promotion.h"

namespace inkvale {

class Element;
template <class T>
class ShopPanel;

// One row of a shop page: title, subtitle, picture and buy button, built from
// "Prefabs/ShopItem" inside its panel's list. T is the cost type: whole essence for goods,
// a price in the local currency for essence packs. The cost sits in a tamper-guarded holder.
//
// The row's element belongs to the panel's list element; the item only observes it, from
// instantiate until dispose. Handlers the item leaves on its element or on dialogs hold its
// life token, so a tap that arrives after the item is gone does nothing.
template <class T>
class BaseItem {
public:
    // Step value, transaction id.
    using BuyAction = std::function<void(std::int32_t, const std::string&)>;
    using Checking = std::function<bool(std::int32_t)>;

    static constexpr std::string_view PREFAB = "Prefabs/ShopItem";
    static constexpr std::string_view MAIN_TEXT = "MainText";
    static constexpr std::string_view SECONDARY_TEXT = "SecondaryText";
    static constexpr std::string_view IMAGE = "Image";
    static constexpr std::string_view BUY_BUTTON = "BuyButton";
    static constexpr std::string_view BUY_BUTTON_TEXT = "BuyButton/Text";
    static constexpr std::string_view PROMO_IMAGE = "PromoImage";
    static constexpr std::string_view TIMER_PARENT = "TimerParent";
    static constexpr std::string_view TIMER = "TimerParent/Timer";

    BaseItem(std::string mainText, std::string secondaryText, T cost, std::int32_t changingValue,
             std::string butSprite, BuyAction buyAction, Checking checking);
    BaseItem(const BaseItem&) = delete;
    BaseItem& operator=(const BaseItem&) = delete;
    virtual ~BaseItem() = default;

    // Puts a running promotion on the row where one is for it (essence packs only).
    virtual void checkAndApplyPromotionIfNeeded(const std::vector<Promotion>& promotions) = 0;
    virtual void setItemImage() = 0;
    virtual void setCostButton(T cost, std::string_view sprite) = 0;
    // The row element's name: the good's or the product's name, so scripts and tests find
    // a row by what it sells ("Ink3", "money3").
    [[nodiscard]] virtual std::string rowName() const = 0;

    // The condition for the step value; true without a condition.
    [[nodiscard]] bool checkItemExistsCondition() const;
    void invokeBuyAction(const std::string& transactionId);

    // Creates the row in the panel's list with that preferred height, sets its texts, its
    // button and its picture, and wires the row and its button to the tap. GameError when
    // the template cannot be made or lacks a part.
    void instantiate(ShopPanel<T>& parent, float height);
    // Destroys the row's element (at the end of the frame); the item stays.
    void dispose();

    void setTitleText(std::string_view text);
    void setDescriptionText(std::string_view text);
    // Shows the promotion's badge and a countdown of `seconds` that calls back at its end.
    void enablePromotionUI(std::int64_t seconds, std::function<void()> callBackOnEnd);
    void disablePromotionUI();

    [[nodiscard]] const std::string& mainText() const { return mainText_; }
    [[nodiscard]] const std::string& secondaryText() const { return secondaryText_; }
    [[nodiscard]] T cost() const;
    [[nodiscard]] std::int32_t changingValue() const { return changingValue_; }
    // The row's element while shown, else null.
    [[nodiscard]] Element* instance() const { return instance_; }
    [[nodiscard]] ShopPanel<T>* parent() const { return parent_; }

protected:
    // A tap on the row or its buy button.
    virtual void clicked() = 0;
    // The part at the path below the row; GameError naming the part when it is missing.
    [[nodiscard]] Element& part(std::string_view path) const;
    [[nodiscard]] const std::string& butSprite() const { return butSprite_; }
    // Expires with the item.
    [[nodiscard]] std::weak_ptr<const int> lifeToken() const { return life_; }

private:
    std::string mainText_;
    std::string secondaryText_;
    HackSecureObject cost_;
    std::int32_t changingValue_;
    std::string butSprite_;
    BuyAction buyAction_;
    Checking checking_;
    Element* instance_ = nullptr;
    ShopPanel<T>* parent_ = nullptr;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

extern template class BaseItem<std::int32_t>;
extern template class BaseItem<float>;

}  // namespace inkvale
