#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// What the house ads' offer card shows of one store product.
struct PromotionOffer {
    std::string productId;
    std::string title;
    std::string description;
    // As the store writes it, currency included ("149,00 RUB").
    std::string price;
};

// The store the house ads' purchase promotions sell through; app/ binds the platform's
// in-app purchase service behind it. Granting what was bought is the game's purchase
// adapter's work, not the card's.
class PromotionStore {
public:
    using Done = std::function<void(bool bought)>;

    virtual ~PromotionStore() = default;

    // The product as the store sells it; absent when the store has no such product.
    [[nodiscard]] virtual std::optional<PromotionOffer> offer(std::string_view productId) const = 0;
    // Starts buying the product; `done` is called once, later, with whether it was bought.
    virtual void buy(std::string_view productId, Done done) = 0;
};

}  // namespace inkvale
