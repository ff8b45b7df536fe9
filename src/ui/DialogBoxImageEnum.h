#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// The picture on a dialog's yes button: what the player pays or gets by confirming.
enum class DialogBoxImageEnum : int {
    EMPTY = 0,
    INK = 1,
    TIME = 2,
    MONEY = 3,
    BOOKMARK = 4,
    EYE = 5,
};

// The member name, such as "BOOKMARK"; "DialogBoxImageEnum(9)" outside the list.
[[nodiscard]] std::string toString(DialogBoxImageEnum image);
// The member with that name (exact spelling), or absent.
[[nodiscard]] std::optional<DialogBoxImageEnum> dialogBoxImageFromString(std::string_view name);

}  // namespace inkvale
