/*
 * Translates between packs, their numbers and their store names by position: the number of a pack
 * is its index in both the name table and the member list.
 */
#include "shop/PurchaseItems.h"

#include <string>

#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// The order must follow the enum's numbers, since toString indexes by value and
// purchaseItemFromString by position. Raising the count without adding a name here leaves an empty
// name at the end.
constexpr std::array<std::string_view, PURCHASE_ITEMS_COUNT> NAMES{"money1", "money2", "money3",
                                                                   "money4", "money5", "money6"};

}  // namespace

const std::array<PurchaseItems, PURCHASE_ITEMS_COUNT>& allPurchaseItems() {
    static constexpr std::array<PurchaseItems, PURCHASE_ITEMS_COUNT> items{
        PurchaseItems::money1, PurchaseItems::money2, PurchaseItems::money3,
        PurchaseItems::money4, PurchaseItems::money5, PurchaseItems::money6};
    return items;
}

bool isDefined(PurchaseItems item) {
    const int value = static_cast<int>(item);
    // With six members, -1 and 6 both fail, so toString can index the table afterwards.
    return value >= 0 && static_cast<std::size_t>(value) < PURCHASE_ITEMS_COUNT;
}

std::string toString(PurchaseItems item) {
    if (!isDefined(item)) {
        return std::to_string(static_cast<int>(item));
    }
    return std::string(NAMES.at(static_cast<std::size_t>(item)));
}

std::optional<PurchaseItems> purchaseItemFromString(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (TextUtil::equalsIgnoreCase(NAMES.at(i), name)) {
            return allPurchaseItems().at(i);
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
