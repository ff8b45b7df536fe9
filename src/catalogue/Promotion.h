#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace inkvale {

// A price promotion running on one of the store's essence packs, as the backend's promotions
// answer gives it: the main screen invites the player to the shop while any runs, and the
// shop's packs take the one for their product. A plain record; the promotions client fills
// it from the answer's members of the same names.
struct Promotion {
    // Reported with the purchase event of the pack.
    std::int32_t id = 0;
    // The store product it applies to ("money1" to "money6").
    std::string productId;
    // Essence credited for the pack while it runs, instead of the pack's standard amount.
    std::int32_t newAmount = 0;
    // Replace the pack's title and description when present.
    std::optional<std::string> titleText;
    std::optional<std::string> descriptionText;
    // Seconds until the promotion ends.
    std::int64_t secondsLeft = 0;
};

}  // namespace inkvale
