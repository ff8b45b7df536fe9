/*
 * Checks the evaluator that turns text made of whole numbers, "+", "*" and parentheses into a
 * 64-bit integer. One table pairs expressions with their values, another pairs malformed ones with
 * the position the error must name. Separate tests cover results too large for 64 bits and very
 * deep nesting. The last test goes through ConditionChecker::evaluateString, which evaluates
 * conditions after their predicates have been replaced by 0 or 1.
 */
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "QuestEngineTest.h"
#include "quest_engine/ArithmeticEvaluator.h"
#include "quest_engine/ConditionChecker.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

struct ValueCase {
    std::string expression;
    std::int64_t value;

    friend void PrintTo(const ValueCase& c, std::ostream* os) {
        *os << "\"" << c.expression << "\"";
    }
};

class ArithmeticValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ArithmeticValueTest, ComputesWithUsualPrecedence) {
    const ArithmeticEvaluator evaluator;
    EXPECT_EQ(evaluator.evaluate(GetParam().expression), GetParam().value);
}

// Spaces and line feeds between tokens are skipped and leading zeros are accepted. The last row is
// the largest signed 64-bit value; one more is an error in the table below.
INSTANTIATE_TEST_SUITE_P(
    Values, ArithmeticValueTest,
    ::testing::Values(ValueCase{"0", 0}, ValueCase{"1+2*3", 7}, ValueCase{"2*3+4", 10},
                      ValueCase{"(1+2)*3", 9}, ValueCase{"2*3+4*5", 26}, ValueCase{"2*(3+4)*5", 70},
                      ValueCase{"12+34", 46}, ValueCase{"123*20", 2460}, ValueCase{"((7))", 7},
                      ValueCase{"1+(1*1)", 2}, ValueCase{"0*1+0*1", 0}, ValueCase{"1*0+1", 1},
                      ValueCase{"1+1+1+1", 4}, ValueCase{" 1 +\n 1 ", 2}, ValueCase{"007", 7},
                      ValueCase{"9223372036854775807", 9223372036854775807LL}));

struct ErrorCase {
    std::string expression;
    // Zero-based offset of the offending token; for input that ends too early it equals the
    // length, as 2 for "1+".
    std::size_t position;

    friend void PrintTo(const ErrorCase& c, std::ostream* os) {
        *os << "\"" << c.expression << "\"";
    }
};

class ArithmeticErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ArithmeticErrorTest, FailsNamingTheExpressionAndPosition) {
    const ArithmeticEvaluator evaluator;
    const std::optional<GameError> failure =
        failureOf<GameError>([&] { (void)evaluator.evaluate(GetParam().expression); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(failure->what(), HasSubstr("\"" + GetParam().expression + "\""));
    EXPECT_THAT(failure->what(), HasSubstr("at position " + std::to_string(GetParam().position)));
}

// A number too large for 64 bits is reported at its first digit, so "1+99999999999999999999" gives
// 2. Two operands with no operator between them fail at the second one: position 3 in "(1)(1)".
// Minus is not an operator, hence position 1 for "1-1".
INSTANTIATE_TEST_SUITE_P(
    Errors, ArithmeticErrorTest,
    ::testing::Values(ErrorCase{"", 0}, ErrorCase{"1+", 2}, ErrorCase{"+1", 0}, ErrorCase{"*1", 0},
                      ErrorCase{"1+*2", 2}, ErrorCase{"(1+2", 4}, ErrorCase{"1+2)", 3},
                      ErrorCase{"()", 1}, ErrorCase{"1 2", 2}, ErrorCase{"2(3)", 1},
                      ErrorCase{"(1)(1)", 3}, ErrorCase{"1+a", 2}, ErrorCase{"1-1", 1},
                      ErrorCase{"9223372036854775808", 0}, ErrorCase{"1+99999999999999999999", 2}));

TEST(ArithmeticEvaluatorTest, ResultBeyond64BitsFails) {
    const ArithmeticEvaluator evaluator;
    EXPECT_THROW((void)evaluator.evaluate("9223372036854775807+1"), GameError);
    // The square of 3037000500 is 9223372037000250000, just above the limit of
    // 9223372036854775807. The square of 3037000499 still fits, so the pair pins the boundary.
    EXPECT_THROW((void)evaluator.evaluate("3037000500*3037000500"), GameError);
    EXPECT_EQ(evaluator.evaluate("3037000499*3037000499"), 9223372030926249001LL);
}

// With 100000 levels, an evaluator that recursed per parenthesis could exhaust the call stack.
TEST(ArithmeticEvaluatorTest, DeepNestingEvaluatesWithoutCrashing) {
    constexpr std::size_t depth = 100000;
    const ArithmeticEvaluator evaluator;
    const std::string nested = std::string(depth, '(') + "1+1" + std::string(depth, ')');
    EXPECT_EQ(evaluator.evaluate(nested), 2);

    // Every level also adds one, so the stacks hold a value per level.
    std::string chain;
    // Builds "1+(1+(...1))": one per level plus the innermost 1, so the result is depth + 1.
    for (std::size_t i = 0; i < depth; ++i) {
        chain += "1+(";
    }
    chain += "1" + std::string(depth, ')');
    EXPECT_EQ(evaluator.evaluate(chain), static_cast<std::int64_t>(depth) + 1);

    EXPECT_THROW((void)evaluator.evaluate(std::string(depth, '(') + "1"), GameError);
}

// The result is a count rather than a truth value: "1+(1*1)" gives 2, not 1.
TEST(ArithmeticEvaluatorTest, ConditionCheckerUsesItForRewrittenConditions) {
    EXPECT_EQ(ConditionChecker::evaluateString("1+(1*1)"), 2);
    EXPECT_EQ(ConditionChecker::evaluateString("1*(0+0)"), 0);
    EXPECT_THROW((void)ConditionChecker::evaluateString("1+"), GameError);
}

}  // namespace
}  // namespace inkvale::test
