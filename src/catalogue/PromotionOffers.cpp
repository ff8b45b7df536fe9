/*
 * Passes the callers' questions and requests about promotions to the bound Advertising port.
 * Standard exceptions end here as log lines that name the placement, so callers need no handling
 * of their own.
 */
#include "PromotionOffers.h"

#include <exception>
#include <string>

#include "catalogue/Advertising.h"
#include "platform/Binding.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

bool PromotionOffers::isDue(PlacementEnum placement) {
    try {
        // The lookup of the port stands inside the try too, so a failing lookup also answers
        // false.
        return Binding<Advertising>::current().isTimeForShowPromo(placement);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(
            "Error during checking a promotion at placement " + std::string(toString(placement)),
            failure);
        return false;
    }
}

void PromotionOffers::consider(PlacementEnum placement) {
    try {
        Binding<Advertising>::current().showPartnerIapPromo(placement, {});
    } catch (const std::exception& failure) {
        SimpleLogger::Error(
            "Error during showing a promotion at placement " + std::string(toString(placement)),
            failure);
    }
}

}  // namespace inkvale
