#pragma once

#include <string_view>

namespace inkvale {

// Redeeming a store promo code from outside the game's screens: the command-line switch
// `--redeem CODE` and the automation script's `redeem CODE`. The code's product then
// reaches the game as a completed purchase it did not start.
class PromoCodes {
public:
    PromoCodes() = delete;

    // Through the purchase service bound in the current Process. GameError naming the code
    // when no service is bound or the store refuses the code.
    static void redeem(std::string_view code);
};

}  // namespace inkvale
