/*
 * Runs one page's rows through a single loop per operation and leaves showing, disposing and
 * promotion matching to each BaseItem; a row's ownership enters through addShopItem and ends in
 * clearItems or with the panel.
 */
#include "shop/ShopPanel.h"

#include <utility>

namespace inkvale {

template <class T>
ShopPanel<T>::ShopPanel(Element& instance, float itemHeight)
    : instance_(instance), itemHeight_(itemHeight) {}

template <class T>
void ShopPanel<T>::addShopItem(std::unique_ptr<BaseItem<T>> item) {
    items_.push_back(std::move(item));
}

template <class T>
void ShopPanel<T>::instantiateAll() {
    for (const std::unique_ptr<BaseItem<T>>& item : items_) {
        if (item->checkItemExistsCondition()) {
            item->instantiate(*this, itemHeight_);
        }
    }
}

template <class T>
void ShopPanel<T>::recheckItemConditions() {
    for (const std::unique_ptr<BaseItem<T>>& item : items_) {
        // Rows without an element are skipped here, whereas clearItems calls dispose on them too.
        if (item->instance() != nullptr && !item->checkItemExistsCondition()) {
            item->dispose();
        }
    }
}

template <class T>
void ShopPanel<T>::clearItems() {
    for (const std::unique_ptr<BaseItem<T>>& item : items_) {
        item->dispose();
    }
    items_.clear();
}

template <class T>
void ShopPanel<T>::refreshPromotionInfo(const std::vector<Promotion>& promotions) {
    for (const std::unique_ptr<BaseItem<T>>& item : items_) {
        item->checkAndApplyPromotionIfNeeded(promotions);
    }
}

// The member bodies are in this source file, so a panel for another value type links only after
// gaining its own line here.
template class ShopPanel<std::int32_t>;
template class ShopPanel<float>;

}  // namespace inkvale
