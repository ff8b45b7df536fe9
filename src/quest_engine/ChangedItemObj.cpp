/*
 * Builds the pair and formats it as text: "key" with 3 gives "(Name: key, Number: 3)".
 */
#include "ChangedItemObj.h"

#include <utility>

namespace inkvale {

ChangedItemObj::ChangedItemObj(std::string name, std::int32_t number)
    : name(std::move(name)), number(number) {}

std::string ChangedItemObj::toString() const {
    return "(Name: " + name + ", Number: " + std::to_string(number) + ")";
}

}  // namespace inkvale
