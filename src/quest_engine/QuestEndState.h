#pragma once

#include <optional>
#include <string_view>

namespace inkvale {

// How a quest run ended; handed over and stored by member name.
enum class QuestEndState : int { PASSED = 0, FAILED = 1, ERROR = 2, PAUSED = 3 };

std::string_view toString(QuestEndState state);
// The member of that name; absent for any other text.
std::optional<QuestEndState> questEndStateFromString(std::string_view name);

}  // namespace inkvale
