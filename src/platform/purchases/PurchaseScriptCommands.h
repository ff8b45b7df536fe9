#pragma once

#include <string_view>

namespace inkvale {

// What the automation script's store commands do, against whichever purchase service is
// bound in the current Process:
//   `redeem CODE`            redeems a promo code (PromoCodes::redeem);
//   `purchase completed`     the sandbox store: confirms the sheet shown; the scripted fake:
//                            completes the waiting purchase, or the next one when none waits;
//   `purchase failed`        the same with cancel / fail.
// Each fails with a GameError saying what was missing (no service, no sheet shown).
class PurchaseScriptCommands {
public:
    PurchaseScriptCommands() = delete;

    static void redeem(std::string_view code);
    static void answerPurchase(bool completed);
};

}  // namespace inkvale
