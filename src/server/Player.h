#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PlayerStat.h"

namespace inkvale {

class PlayerProfileView;

// One row of the rating: a player's place, nick, score, picture name and profile
// statistics.
struct Player {
    std::int32_t position = 0;
    std::string nick;
    std::int32_t score = 0;
    // The name of a player picture: "61", or "0" when the player has none.
    std::string picture;
    std::vector<PlayerStat> stats;
    // The profile panel a click on the row opens; observed, set by the rating screen, which
    // owns both. Null: the row opens nothing.
    PlayerProfileView* ProfilePanel = nullptr;  // NOLINT(readability-identifier-naming)

    // Opens the profile of this player in ProfilePanel; nothing without one.
    void showProfile() const;
};

}  // namespace inkvale
