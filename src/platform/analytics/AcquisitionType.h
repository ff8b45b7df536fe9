#pragma once

#include <string_view>

namespace inkvale {

// How a counted value was gained or spent, as the item analytics service knows it: soft for
// what the game gives, premium for what the player paid for.
enum class AcquisitionType : int {
    Soft = 0,
    Premium = 1,
};

// The member name: "Soft" or "Premium".
std::string_view toString(AcquisitionType type);

}  // namespace inkvale
