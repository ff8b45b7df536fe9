#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// Which of the player's balances; reported by member name.
enum class ValueTypeEnum : int { MONEY = 0, INK = 1, SCORE = 2, BOOKMARKS = 3, EYES = 4 };

// The member name, such as "INK"; "ValueTypeEnum(7)" for a value outside the list.
std::string toString(ValueTypeEnum type);
// The member of that name (exact spelling); absent for any other text.
std::optional<ValueTypeEnum> valueTypeEnumFromString(std::string_view name);

}  // namespace inkvale
