/*
 * Keeps the flags of an item description as the raw optional text and reads them as yes or no only
 * when asked, so toString can still show what was given. The three flag queries share isTrueFlag,
 * where an absent flag and one with any other text both count as false.
 */
#include "ItemObj.h"

#include <utility>

#include "platform/TextUtil.h"

namespace inkvale {

bool isTrueFlag(const std::optional<std::string>& flag) {
    return flag.has_value() && TextUtil::equalsIgnoreAsciiCase(*flag, "true");
}

// The units, accusative and sourceLine fields are not parameters; they keep their defaults until
// set separately.
ItemObj::ItemObj(std::optional<std::string> text, std::string name, std::int32_t number,
                 std::int32_t id, std::optional<std::string> singular,
                 std::optional<std::string> share, std::optional<std::string> hidden)
    : name(std::move(name)),
      number(number),
      id(id),
      singular(std::move(singular)),
      text(std::move(text)),
      share(std::move(share)),
      hidden(std::move(hidden)) {}

bool ItemObj::isSingular() const {
    return isTrueFlag(singular);
}

bool ItemObj::isShare() const {
    return isTrueFlag(share);
}

bool ItemObj::isHidden() const {
    return isTrueFlag(hidden);
}

std::string ItemObj::toString() const {
    return "(Text: " + text.value_or("") + ", Name: " + name +
           ", Number: " + std::to_string(number) + ", Id: " + std::to_string(id) +
           ", Singular: " + singular.value_or("") + ", Share: " + share.value_or("") +
           ", Hidden: " + hidden.value_or("") + ")";
}

}  // namespace inkvale
