#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/purchases/StoreProduct.h"

namespace inkvale {

class ContentFiles;

// The sandbox store's product catalogue, read from "store/catalogue.json" of the content:
// the products in the store's order, each with its kind and its localized data.
//
//   {"products": [{"id": "money1", "kind": "pack", "title": "...", "description": "...",
//                  "currency": "RUB", "price": 79.0}, ...]}
//
// Kinds: "pack" (essence for money), "promo" (a promo code: redeemed, not bought), "bundle"
// (its description lists what it holds).
class StoreCatalogue {
public:
    static constexpr std::string_view FILE = "store/catalogue.json";

    enum class Kind { Pack, PromoCode, Bundle };

    struct Entry {
        StoreProduct product;
        Kind kind = Kind::Pack;
    };

    StoreCatalogue() = default;

    // Fails with a GameError naming the file, the product (index and id) and the field.
    static StoreCatalogue read(const ContentFiles& content);
    static StoreCatalogue parse(std::string_view json, std::string_view fileName);

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    // Null when the catalogue has no product of that id.
    [[nodiscard]] const Entry* find(std::string_view id) const;
    [[nodiscard]] std::vector<StoreProduct> products() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace inkvale
