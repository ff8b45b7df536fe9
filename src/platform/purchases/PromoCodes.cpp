/*
 * Checks a promo code and passes it to the bound purchase service; emptiness is tested first, so
 * an empty code gets the same error whether or not a service is bound.
 */
#include "platform/purchases/PromoCodes.h"

#include <string>

#include "platform/GameError.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/PurchaseServices.h"

namespace inkvale {

void PromoCodes::redeem(std::string_view code) {
    if (code.empty()) {
        throw GameError("An empty promo code cannot be redeemed");
    }
    if (!PurchaseServices::has()) {
        throw GameError("No in-app purchase service is bound: promo code '" + std::string(code) +
                        "' not redeemed");
    }
    PurchaseServices::current().redeemPromoCode(code);
}

}  // namespace inkvale
