#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AnswerObj.h"

namespace inkvale {

// One "step" element (a screen of story) as written in the quest file.
struct StepObj {
    std::int32_t id = 0;  // unique within the quest; 0 is the start step
    std::optional<std::string> end;
    std::optional<std::string> img;  // read and not used by the game
    std::string text;                // story text, rich text allowed
    std::int32_t score = 0;
    std::optional<std::string> success;
    std::vector<AnswerObj> answers;
    int sourceLine = 0;

    [[nodiscard]] bool isEnd() const;
    // The name keeps the game's historical spelling; it is the "success" flag.
    [[nodiscard]] bool isSuccress() const;
};

}  // namespace inkvale
