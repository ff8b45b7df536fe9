#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ChangedItemObj.h"

namespace inkvale {

// What choosing an answer does, given the player's live list of held items, which it
// changes in place.
using AnswerAction = std::function<void(std::vector<ChangedItemObj>&)>;

// A runnable answer of a step.
struct Answer {
    std::int32_t id = 0;
    std::string text;
    AnswerAction action;
    std::optional<std::string> condition;  // absent or empty: always visible

    Answer(std::int32_t id, std::string text, AnswerAction action,
           std::optional<std::string> condition);
};

}  // namespace inkvale
