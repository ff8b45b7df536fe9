#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace inkvale::backend {

// A running price promotion on one essence pack, as the promotions answer carries it.
struct Promotion {
    std::int32_t id = 0;
    std::string productId;
    std::int32_t newAmount = 0;
    std::optional<std::string> titleText;
    std::optional<std::string> descriptionText;
    std::int64_t secondsLeft = 0;

    // {"promotions":[{"id":..,"productId":..,"newAmount":..,"titleText":..,
    // "descriptionText":..,"secondsLeft":..}]}, the texts only when present.
    static std::string listJson(const std::vector<Promotion>& promotions);
};

}  // namespace inkvale::backend
