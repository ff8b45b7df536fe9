#pragma once

#include <cstdint>
#include <string_view>

namespace inkvale {

// Integer arithmetic over decimal numbers, "+", "*" and parentheses, with "*" binding
// tighter than "+". White space is ignored. It works with explicit stacks, so deeply
// nested parentheses cannot overflow the call stack.
class ArithmeticEvaluator {
public:
    // Fails with a GameError naming the expression and the position of the fault for
    // unbalanced parentheses, a missing operand or operator, any other character, and a
    // result beyond 64-bit integers.
    [[nodiscard]] std::int64_t evaluate(std::string_view expression) const;
};

}  // namespace inkvale
