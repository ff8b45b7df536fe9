#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace inkvale::backend {

// One page of the rating as the score answer carries it.
struct ScorePage {
    struct Property {
        std::string key;
        std::string value;
        std::string type;
    };
    struct Profile {
        std::int64_t userId = 0;
        std::int32_t position = 0;
        std::int32_t score = 0;
        std::string name;
        // 0: the player chose no picture yet.
        std::int32_t imageId = 0;
        std::vector<Property> properties;
    };

    std::int32_t totalPlayers = 0;
    // At least 1, so a client that clamps its page field to [1, totalPage] always has a page.
    std::int32_t totalPage = 1;
    std::int32_t page = 1;
    // The requesting player's place, -1 when the player is excluded from the rating.
    std::int32_t playerPosition = -1;
    std::vector<Profile> profiles;

    // {"totalPlayers":..,"totalPage":..,"page":..,"playerPosition":..,"profiles":[..]}
    [[nodiscard]] std::string toJson() const;
};

}  // namespace inkvale::backend
