#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace inkvale {

// The essence packs sold for real money. The member names are the store's product names.
enum class PurchaseItems : int {
    money1 = 0,
    money2 = 1,
    money3 = 2,
    money4 = 3,
    money5 = 4,
    money6 = 5,
};

inline constexpr std::size_t PURCHASE_ITEMS_COUNT = 6;

// Every member in number order.
const std::array<PurchaseItems, PURCHASE_ITEMS_COUNT>& allPurchaseItems();

// The member's name, such as "money3"; the decimal number for a value outside the enum.
std::string toString(PurchaseItems item);
// The member of that name, letter case ignored ("Money3" gives money3); absent otherwise.
std::optional<PurchaseItems> purchaseItemFromString(std::string_view name);
// Whether the value is one of the members.
bool isDefined(PurchaseItems item);

}  // namespace inkvale
