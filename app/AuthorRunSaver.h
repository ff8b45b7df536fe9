#pragma once

#include <optional>

#include "catalogue/GameSaver.h"

namespace inkvale {

// The save writer of an author's run of one quest (--quest): that run plays a player made up
// for it, so writing its state would replace the player's own save with it. Every save is
// logged and nothing is written.
class AuthorRunSaver final : public GameSaver {
public:
    void save(const std::optional<LiveScenarios>& scenarios) override;
};

}  // namespace inkvale
