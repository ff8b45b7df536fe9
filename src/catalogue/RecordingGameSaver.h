#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/GameSaver.h"

namespace inkvale {

// A save writer for tests: keeps, for every save asked of it, the names of the scenarios it
// was given (absent when the list was absent).
class RecordingGameSaver final : public GameSaver {
public:
    void save(const std::optional<LiveScenarios>& scenarios) override;

    [[nodiscard]] const std::vector<std::optional<std::vector<std::string>>>& saves() const {
        return saves_;
    }
    [[nodiscard]] std::size_t count() const { return saves_.size(); }

private:
    std::vector<std::optional<std::vector<std::string>>> saves_;
};

}  // namespace inkvale
