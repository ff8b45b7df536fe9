#pragma once

#include <optional>

#include "catalogue/GameSaver.h"

namespace inkvale {

// The catalogue's save trigger reaches SaveLoader through this port (app/ binds it with a
// Binding<GameSaver>).
class SaveLoaderGameSaver final : public GameSaver {
public:
    void save(const std::optional<LiveScenarios>& scenarios) override;
};

}  // namespace inkvale
