#pragma once

#include <cstdint>
#include <string_view>

#include "BeaconEventAction.h"

namespace inkvale {

// The events of the first platform analytics service. Each builder returns the event as an
// action; the callers run it at once.
class BeaconEventControl {
public:
    // The currency name the service is told for essence (spelt as the reports always had it).
    static constexpr std::string_view CURRENCY_NAME = "essense";
    static constexpr std::string_view SHOP_OPEN = "ShopOpen";
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view REASON = "reason";

    // The main screen started.
    static BeaconEventAction appOpen();
    // The shop screen started: the custom event "ShopOpen".
    static BeaconEventAction shopOpen();
    // type: "main", "shop" or "prequel".
    static BeaconEventAction tutorialBegin(std::string_view type);
    static BeaconEventAction tutorialComplete(std::string_view type);
    static BeaconEventAction postScore(std::int32_t score);
    // Parameters: currency name, value = amount, "reason" = reason.
    static BeaconEventAction earnVirtualCurrency(std::int64_t amount, std::string_view reason);
    // Parameters: item name, currency name, value = amount.
    static BeaconEventAction spendVirtualCurrency(std::int64_t amount, std::string_view itemName);

    // The essence rule of the balances: a change by a non-zero amount while the game is not
    // loading logs earnVirtualCurrency (amount, context) for an increase and
    // spendVirtualCurrency (-amount, context) for a decrease; otherwise nothing.
    static void reportEssenceChange(std::int32_t amount, std::string_view context, bool loading);
};

}  // namespace inkvale
