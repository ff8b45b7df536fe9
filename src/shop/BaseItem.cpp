/*
 * Builds a shop row from the prefab and fills it with the item's texts, price and promotion.
 * instantiate sets the parent and the element, fills the parts through the setters and the derived
 * class's virtual methods, then wires the taps; those end in clicked(), which a derived class
 * supplies, and invokeBuyAction runs the stored purchase step. Parts are looked up by path through
 * part(), so the text and promotion setters need instantiate first and throw after dispose.
 */
#include "shop/BaseItem.h"

#include <bit>
#include <utility>

#include "catalogue/TimerCounter.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/Text.h"
#include "platform/scenes/SceneManager.h"
#include "shop/ShopPanel.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

// The guarded holder keeps 32 bits; a float price is kept by its bits.
template <class T>
std::int32_t toBits(T value) {
    // bit_cast copies the bits without rounding: 1.0f is kept as 1065353216 and fromBits returns
    // exactly 1.0f. A plain conversion would cut 1.99 to 1.
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<std::int32_t>(value);
    } else {
        return value;
    }
}

template <class T>
T fromBits(std::int32_t bits) {
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<float>(bits);
    } else {
        return bits;
    }
}

}  // namespace

template <class T>
BaseItem<T>::BaseItem(std::string mainText, std::string secondaryText, T cost,
                      std::int32_t changingValue, std::string butSprite, BuyAction buyAction,
                      Checking checking)
    : mainText_(std::move(mainText)),
      secondaryText_(std::move(secondaryText)),
      cost_(toBits(cost)),
      changingValue_(changingValue),
      butSprite_(std::move(butSprite)),
      buyAction_(std::move(buyAction)),
      checking_(std::move(checking)) {}

template <class T>
T BaseItem<T>::cost() const {
    return fromBits<T>(cost_.get());
}

template <class T>
bool BaseItem<T>::checkItemExistsCondition() const {
    // An empty std::function throws when called, so it is tested first.
    return !checking_ || checking_(changingValue_);
}

template <class T>
void BaseItem<T>::invokeBuyAction(const std::string& transactionId) {
    if (buyAction_) {
        // A copy: the action may rebuild the page, and with it free this item.
        const BuyAction action = buyAction_;
        action(changingValue_, transactionId);
    }
}

template <class T>
void BaseItem<T>::instantiate(ShopPanel<T>& parent, float height) {
    parent_ = &parent;
    Element& row =
        ObjectCreateUtil::simplePrefabInstantiate(PREFAB, &parent.getPanelObject(), false);
    // Set before the setters below run, since part() searches under instance_.
    instance_ = &row;
    row.setName(rowName());
    LayoutElement* layout = row.template get<LayoutElement>();
    (layout != nullptr ? *layout : row.template add<LayoutElement>()).setPreferredHeight(height);
    setTitleText(mainText_);
    setDescriptionText(secondaryText_);
    setCostButton(cost(), butSprite_);
    setItemImage();
    disablePromotionUI();
    // A weak copy: a shared one inside the handler would keep the token alive, and the test for
    // expiry would never succeed.
    const std::weak_ptr<const int> alive = life_;
    auto tap = [this, alive] {
        if (!alive.expired()) {
            clicked();
        }
    };
    for (Element* target : {&row, &part(BUY_BUTTON)}) {
        Button* button = target->template get<Button>();
        if (button == nullptr) {
            throw GameError(std::string(PREFAB) + ": " + target->name() + " has no button");
        }
        button->addClickHandler(tap);
    }
}

// A second call finds null and does nothing.
template <class T>
void BaseItem<T>::dispose() {
    if (instance_ != nullptr) {
        instance_->destroy();
        instance_ = nullptr;
    }
}

template <class T>
Element& BaseItem<T>::part(std::string_view path) const {
    Element* found = instance_ != nullptr ? instance_->findPath(path) : nullptr;
    if (found == nullptr) {
        throw GameError(std::string(PREFAB) + ": no part " + std::string(path) + " in the row of " +
                        mainText_);
    }
    return *found;
}

// A missing element throws in part(); an element without a Text component is passed over.
template <class T>
void BaseItem<T>::setTitleText(std::string_view text) {
    if (Text* label = part(MAIN_TEXT).template get<Text>()) {
        label->text = std::string(text);
    }
}

template <class T>
void BaseItem<T>::setDescriptionText(std::string_view text) {
    if (Text* label = part(SECONDARY_TEXT).template get<Text>()) {
        label->text = std::string(text);
    }
}

template <class T>
void BaseItem<T>::enablePromotionUI(std::int64_t seconds, std::function<void()> callBackOnEnd) {
    part(PROMO_IMAGE).setActive(true);
    part(TIMER_PARENT).setActive(true);
    Element& timer = part(TIMER);
    TimerCounter* counter = timer.template get<TimerCounter>();
    // The counter is added on the first promotion and reused later; a new one is woken before
    // init.
    if (counter == nullptr) {
        counter = &timer.template add<TimerCounter>();
        SceneManager::current().wake(timer);
    }
    // A float holds whole seconds exactly up to 16777216, about 194 days.
    counter->init(static_cast<float>(seconds), std::move(callBackOnEnd));
}

template <class T>
void BaseItem<T>::disablePromotionUI() {
    part(TIMER_PARENT).setActive(false);
    part(PROMO_IMAGE).setActive(false);
}

// The header declares these two extern, so the member definitions here are compiled for them
// alone; a row with another cost type needs its own line here.
template class BaseItem<std::int32_t>;
template class BaseItem<float>;

}  // namespace inkvale
