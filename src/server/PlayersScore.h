#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Player.h"

namespace inkvale {

// One page of the rating as the score client hands it to the rating screen; read-only once
// made. The list is absent when the answer had no body at all.
class PlayersScore {
public:
    PlayersScore() = default;
    PlayersScore(std::optional<std::vector<Player>> playersList, std::int32_t currentPage,
                 std::int32_t totalPage, std::int32_t playerPosition)
        : playersList_(std::move(playersList)),
          currentPage_(currentPage),
          totalPage_(totalPage),
          playerPosition_(playerPosition) {}

    // The page's players in display order, or null when the answer carried no list.
    [[nodiscard]] const std::vector<Player>* playersList() const {
        return playersList_ ? &*playersList_ : nullptr;
    }
    [[nodiscard]] std::int32_t currentPage() const { return currentPage_; }
    [[nodiscard]] std::int32_t totalPage() const { return totalPage_; }
    // The requesting player's place; -1 when the player is excluded from the rating.
    [[nodiscard]] std::int32_t playerPosition() const { return playerPosition_; }

private:
    std::optional<std::vector<Player>> playersList_;
    std::int32_t currentPage_ = 0;
    std::int32_t totalPage_ = 0;
    std::int32_t playerPosition_ = 0;
};

}  // namespace inkvale
