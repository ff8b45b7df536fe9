/*
 * Checks how a GameError carries the failure behind it and how two helpers walk a chain of
 * failures. One table builds chains from GameError causes, from standard nested exceptions and
 * from mixtures of both, then compares the text that comes back for the deepest link. The other
 * tests check the order in which a predicate is asked along a chain and the form of the type names
 * that also appear in those texts.
 */
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "support/ThrownFailures.h"

namespace inkvale::test {

// A failure that can wrap another but was made outside any handler, so it wraps nothing.
struct WrappedFailure : std::runtime_error, std::nested_exception {
    using std::runtime_error::runtime_error;
};

namespace {

// Rethrows the stored failure, because an exception_ptr gives no direct access to its object, and
// builds the text inside the handler, while the reference is surely alive. Only a std::exception
// is caught, so the outermost failure of a case has to be one. The case with the int 42 keeps to
// this by wrapping it in a GameError.
std::string innermostOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& handled) {
        return innermostCauseText(handled);
    }
}

TEST(GameErrorTest, KeepsMessageAndCause) {
    const GameError plain("Save slot 2 is damaged");
    EXPECT_STREQ(plain.what(), "Save slot 2 is damaged");
    EXPECT_FALSE(plain.cause());

    const GameError wrapping("Can't load save",
                             std::make_exception_ptr(std::out_of_range("slot 2")));
    // Stops the test when there is no cause, since rethrowing a null exception_ptr is undefined
    // behaviour.
    ASSERT_TRUE(wrapping.cause());
    try {
        std::rethrow_exception(wrapping.cause());
    } catch (const std::out_of_range& cause) {
        // Reached only if the cause kept its own type. A cause cut down to a base class would pass
        // the handler by and fail the test.
        EXPECT_STREQ(cause.what(), "slot 2");
    }
}

TEST(GameErrorTest, InnermostCauseTextFollowsGameErrorCausesAndNestedExceptions) {
    struct Case {
        std::string name;
        // A factory instead of a finished pointer, so each failure is built inside the loop, under
        // the trace that names its case.
        std::function<std::exception_ptr()> make;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"game error alone", [] { return std::make_exception_ptr(GameError("a")); },
         "inkvale::GameError: a"},
        {"standard failure alone",
         [] { return std::make_exception_ptr(std::invalid_argument("x")); },
         "std::invalid_argument: x"},
        {"game error wrapping a standard failure",
         [] {
             return std::make_exception_ptr(
                 GameError("outer", std::make_exception_ptr(std::invalid_argument("x"))));
         },
         "std::invalid_argument: x"},
        {"three game errors deep",
         [] {
             return std::make_exception_ptr(GameError(
                 "top", std::make_exception_ptr(GameError(
                            "middle", std::make_exception_ptr(std::out_of_range("deep"))))));
         },
         "std::out_of_range: deep"},
        {"thrown with nested",
         [] { return throwWithNested(GameError("outer"), std::logic_error("inner")); },
         "std::logic_error: inner"},
        {"nested inside a game error's cause",
         [] {
             // Mixes the two kinds of link: the GameError's cause leads to "mid", and the
             // exception nested in that leads to "deep". A walk that knew only one kind would stop
             // at "top" or "mid".
             return std::make_exception_ptr(GameError(
                 "top", throwWithNested(std::runtime_error("mid"), std::invalid_argument("deep"))));
         },
         "std::invalid_argument: deep"},
        {"game error cause inside a nested exception",
         [] {
             // The same mixture the other way round, with the nested link first and the GameError
             // cause second.
             return throwWithNested(
                 std::runtime_error("top"),
                 GameError("mid", std::make_exception_ptr(std::range_error("deep"))));
         },
         "std::range_error: deep"},
        {"nested exception that wraps nothing",
         [] { return std::make_exception_ptr(WrappedFailure("alone")); },
         "inkvale::test::WrappedFailure: alone"},
        {"cause that is no standard failure",
         [] { return std::make_exception_ptr(GameError("outer", std::make_exception_ptr(42))); },
         "unknown failure"},
    };
    for (const Case& c : cases) {
        // For the failure that wraps nothing, nested_ptr() is null and rethrow_nested() would end
        // the program, so the walk has to stop at that failure and name it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(innermostOf(c.make()), c.expected);
    }
}

TEST(GameErrorTest, AnyFailureInChainAsksEachCauseOutermostFirstUntilOneAnswers) {
    const GameError chain(
        "outer", std::make_exception_ptr(GameError(
                     "middle", std::make_exception_ptr(std::invalid_argument("No space left")))));
    std::vector<std::string> asked;
    // The search is for lower-case "space", which of the three messages only "No space left"
    // contains, so the walk has to reach the last link.
    const auto saysSpace = [&asked](const std::exception& each) {
        asked.emplace_back(each.what());
        return std::string(each.what()).find("space") != std::string::npos;
    };
    EXPECT_TRUE(anyFailureInChain(chain, saysSpace));
    EXPECT_EQ(asked, (std::vector<std::string>{"outer", "middle", "No space left"}));

    // The next predicate writes to the same vector, so the three earlier messages have to go
    // first.
    asked.clear();
    EXPECT_TRUE(anyFailureInChain(chain, [&asked](const std::exception& each) {
        asked.emplace_back(each.what());
        return true;
    }));
    EXPECT_EQ(asked, std::vector<std::string>{"outer"}) << "stops at the first yes";

    // When no link answers yes, the walk runs off the end of the chain and the result is false.
    EXPECT_FALSE(anyFailureInChain(GameError("alone"), saysSpace));
}

TEST(GameErrorTest, FailureTypeNameIsReadable) {
    EXPECT_EQ(failureTypeName(std::invalid_argument("x")), "std::invalid_argument");
    EXPECT_EQ(failureTypeName(GameError("x")), "inkvale::GameError");
    // Through a base reference the dynamic type is named.
    const GameError error("x");
    const std::exception& base = error;
    EXPECT_EQ(failureTypeName(base), "inkvale::GameError");
}

}  // namespace
}  // namespace inkvale::test
