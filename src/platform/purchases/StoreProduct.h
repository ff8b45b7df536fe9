#pragma once

#include <string>

namespace inkvale {

// One product of the in-app purchase service, as the store describes it to the player. The
// name is the store's product id ("money1", "code_award_1", "tiny_bundle").
struct StoreProduct {
    std::string name;
    std::string localizedTitle;
    std::string localizedDescription;
    // ISO 4217, such as "RUB".
    std::string isoCurrencyCode;
    // In the currency's units, such as 79.0.
    double localizedPrice = 0.0;

    bool operator==(const StoreProduct&) const = default;
};

}  // namespace inkvale
