#pragma once

#include <cstdint>
#include <string>

namespace inkvale {

// A (name, number) pair: an item change of an answer, an item held in a quest run, an
// item a quest carries out, and an item inside saved progress.
struct ChangedItemObj {
    std::string name;
    std::int32_t number = 0;

    ChangedItemObj() = default;
    ChangedItemObj(std::string name, std::int32_t number);

    // "(Name: {0}, Number: {1})"
    [[nodiscard]] std::string toString() const;

    friend bool operator==(const ChangedItemObj&, const ChangedItemObj&) = default;
};

}  // namespace inkvale
