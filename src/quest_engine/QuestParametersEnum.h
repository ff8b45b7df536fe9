#pragma once

#include <optional>
#include <string_view>

namespace inkvale {

// The keys of the quest hand-over's parameters; each is stored under its member name.
enum class QuestParametersEnum : int { questName = 0, questResult = 1 };

// The member name, such as "questName"; "UNKNOWN" for a value outside the list.
std::string_view toString(QuestParametersEnum key);
// The member of that name (exact spelling); absent for any other text.
std::optional<QuestParametersEnum> questParametersEnumFromString(std::string_view name);

}  // namespace inkvale
