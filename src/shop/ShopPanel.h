#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "catalogue/Promotion.h"
#include "shop/BaseItem.h"

namespace inkvale {

class Element;

// The rows of one shop page, in the order they were added, placed in the page's list
// element. A row whose condition fails when the rows are shown stays in the list without
// an element; only a rebuild (clearItems, then adding again) brings it back.
//
// The list element belongs to the shop scene; the panel observes it and lives no longer
// than the shop's controller, which the scene owns.
template <class T>
class ShopPanel {
public:
    ShopPanel(Element& instance, float itemHeight);

    // Appends a row, not shown yet.
    void addShopItem(std::unique_ptr<BaseItem<T>> item);
    // Shows every row whose condition holds, in list order.
    void instantiateAll();
    // Takes off the screen every shown row whose condition no longer holds.
    void recheckItemConditions();
    // Takes every row off the screen and empties the list.
    void clearItems();
    // Lets every row take its promotion (the promotions client's answer).
    void refreshPromotionInfo(const std::vector<Promotion>& promotions);

    [[nodiscard]] std::size_t getItemsCount() const { return items_.size(); }
    [[nodiscard]] Element& getPanelObject() const { return instance_; }
    [[nodiscard]] float itemHeight() const { return itemHeight_; }
    [[nodiscard]] const std::vector<std::unique_ptr<BaseItem<T>>>& items() const { return items_; }

private:
    Element& instance_;
    float itemHeight_;
    std::vector<std::unique_ptr<BaseItem<T>>> items_;
};

extern template class ShopPanel<std::int32_t>;
extern template class ShopPanel<float>;

}  // namespace inkvale
