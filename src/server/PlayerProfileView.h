#pragma once

#include <string>
#include <vector>

#include "PlayerStat.h"

namespace inkvale {

// What a rating row opens when it is clicked: the rating screen's profile panel. The rows
// are built here, below the screen, so they only see this port.
class PlayerProfileView {
public:
    PlayerProfileView() = default;
    PlayerProfileView(const PlayerProfileView&) = delete;
    PlayerProfileView& operator=(const PlayerProfileView&) = delete;
    PlayerProfileView(PlayerProfileView&&) = delete;
    PlayerProfileView& operator=(PlayerProfileView&&) = delete;
    virtual ~PlayerProfileView() = default;

    // Shows one player: the nick, the picture's name (under the player pictures' folder)
    // and the statistics in order.
    virtual void showPlayerInfo(const std::string& name, const std::string& icon,
                                const std::vector<PlayerStat>& stats) = 0;
};

}  // namespace inkvale
