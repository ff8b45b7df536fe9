#pragma once

#include <string>

namespace inkvale {

// One named statistic of a player's profile, as the rating page carries it ("Пройдено
// квестов", "12").
struct PlayerStat {
    std::string name;
    std::string value;

    bool operator==(const PlayerStat&) const = default;
};

}  // namespace inkvale
