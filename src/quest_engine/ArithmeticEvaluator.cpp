/*
 * Computes the value in one left-to-right scan with a stack of numbers and a stack of waiting
 * operators and open parentheses. The scan tracks whether an operand or an operator must come next
 * and rejects a token out of turn, so apply() finds two numbers whenever it runs. Each call to
 * evaluate() starts with fresh stacks, so nothing carries over between expressions.
 */
#include "ArithmeticEvaluator.h"

#include <string>
#include <vector>

#include "platform/GameError.h"

namespace inkvale {

namespace {

// Good for one run, since the stacks are not cleared. It only views the expression, which must
// outlive it.
class Evaluation {
public:
    explicit Evaluation(std::string_view expression) : expression_(expression) {}

    // For "2+3*4" the '+' waits while '*' is pushed above it; at the end 3*4 gives 12, then 2+12
    // gives 14.
    std::int64_t run() {
        bool expectOperand = true;
        std::size_t pos = 0;
        while (pos < expression_.size()) {
            const char c = expression_[pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos;
            } else if (c >= '0' && c <= '9') {
                if (!expectOperand) {
                    fail("missing operator before a number", pos);
                }
                values_.push_back(readNumber(pos));
                expectOperand = false;
            } else if (c == '(') {
                if (!expectOperand) {
                    fail("missing operator before '('", pos);
                }
                // An operand is still expected after '(', so "()" fails at the ')'.
                operators_.push_back('(');
                ++pos;
            } else if (c == ')') {
                if (expectOperand) {
                    fail("missing operand before ')'", pos);
                }
                // Works out the group back to its '('; running out of operators means there was
                // none.
                while (!operators_.empty() && operators_.back() != '(') {
                    apply(pos);
                }
                if (operators_.empty()) {
                    fail("unbalanced parentheses: ')' without '('", pos);
                }
                // The finished group counts as an operand, so "(1)2" fails for want of an
                // operator.
                operators_.pop_back();
                ++pos;
            } else if (c == '+' || c == '*') {
                if (expectOperand) {
                    fail(std::string("missing operand before '") + c + "'", pos);
                }
                // Operators that bind at least as tightly go first: in "2*3+4" the '+' triggers
                // 2*3. The '(' test is needed because precedence() would rate a parenthesis like
                // '+'.
                while (!operators_.empty() && operators_.back() != '(' &&
                       precedence(operators_.back()) >= precedence(c)) {
                    apply(pos);
                }
                operators_.push_back(c);
                expectOperand = true;
                ++pos;
            } else {
                fail(std::string("unexpected character '") + c + "'", pos);
            }
        }
        // Catches "1+" as well as an empty or blank expression.
        if (expectOperand) {
            fail("missing operand at the end", expression_.size());
        }
        while (!operators_.empty()) {
            if (operators_.back() == '(') {
                fail("unbalanced parentheses: '(' without ')'", expression_.size());
            }
            apply(expression_.size());
        }
        // Each operator has merged two numbers into one, leaving exactly the result.
        return values_.back();
    }

private:
    static int precedence(char op) { return op == '*' ? 2 : 1; }

    std::int64_t readNumber(std::size_t& pos) {
        const std::size_t start = pos;
        std::int64_t value = 0;
        while (pos < expression_.size() && expression_[pos] >= '0' && expression_[pos] <= '9') {
            // The builtins return true on overflow. 9223372036854775807 is accepted, while a last
            // digit of 8 fails, reported at the number's first digit.
            if (__builtin_mul_overflow(value, 10, &value) ||
                __builtin_add_overflow(value, expression_[pos] - '0', &value)) {
                fail("number out of range", start);
            }
            ++pos;
        }
        return value;
    }

    // Needs an operator other than '(' on top and two numbers. The right one is popped first, and
    // the result overwrites the left in place. `pos` is where the scan stood, not where the
    // operator is.
    void apply(std::size_t pos) {
        const char op = operators_.back();
        operators_.pop_back();
        const std::int64_t right = values_.back();
        values_.pop_back();
        std::int64_t& left = values_.back();
        const bool overflow = op == '*' ? __builtin_mul_overflow(left, right, &left)
                                        : __builtin_add_overflow(left, right, &left);
        if (overflow) {
            fail("result out of range", pos);
        }
    }

    // Positions count bytes from 0; faults found at the end report the expression's length.
    [[noreturn]] void fail(const std::string& what, std::size_t pos) const {
        throw GameError("Can't evaluate \"" + std::string(expression_) + "\": " + what +
                        " at position " + std::to_string(pos));
    }

    std::string_view expression_;
    std::vector<std::int64_t> values_;
    std::vector<char> operators_;
};

}  // namespace

std::int64_t ArithmeticEvaluator::evaluate(std::string_view expression) const {
    return Evaluation(expression).run();
}

}  // namespace inkvale
