#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// The kind of a counted item in the item analytics events; reported by member name.
enum class AnalyticItemType : int { Currency = 0, Resource = 1, Item = 2 };

// The member name, such as "Resource"; "AnalyticItemType(7)" for a value outside the list.
std::string toString(AnalyticItemType type);
// The member of that name (exact spelling); absent for any other text.
std::optional<AnalyticItemType> analyticItemTypeFromString(std::string_view name);

}  // namespace inkvale
