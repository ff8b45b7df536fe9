/*
 * Checks that a null check throws GameError with the caller's text for an absent raw pointer,
 * unique_ptr, shared_ptr or optional, and lets present ones through.
 */
#include <memory>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "ui/ErrorUtil.h"

namespace inkvale::test {
namespace {

using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;

// Matches a callable, which is why the tests wrap each check in a lambda that the matcher runs
// itself. The whole message is compared, so a changed prefix fails as well as a lost text.
auto nullErrorFor(const char* text) {
    return Throws<GameError>(
        Property(&GameError::what, StrEq(std::string("Object is null, message: ") + text)));
}

TEST(ErrorUtilTest, AbsentObjectsFailNamingTheText) {
    const int* pointer = nullptr;
    const std::unique_ptr<int> owner;
    const std::shared_ptr<int> shared;
    const std::optional<int> maybe;
    EXPECT_THAT([&] { ErrorUtil::isNotNull(pointer, "Quest panel"); }, nullErrorFor("Quest panel"));
    EXPECT_THAT([&] { ErrorUtil::isNotNull(owner, "Reader"); }, nullErrorFor("Reader"));
    EXPECT_THAT([&] { ErrorUtil::isNotNull(shared, "Shop"); }, nullErrorFor("Shop"));
    EXPECT_THAT([&] { ErrorUtil::isNotNull(maybe, "Слот"); }, nullErrorFor("Слот"));
}

// The check must ask whether an object is there, not what it holds: an engaged optional<bool>
// holding false passes.
TEST(ErrorUtilTest, PresentObjectsPassEvenWhenTheirValueIsFalseOrZero) {
    const int zero = 0;
    const auto owner = std::make_unique<int>(0);
    const std::optional<int> maybeZero = 0;
    const std::optional<bool> maybeFalse = false;
    EXPECT_NO_THROW(ErrorUtil::isNotNull(&zero, "zero"));
    EXPECT_NO_THROW(ErrorUtil::isNotNull(owner, "owner"));
    EXPECT_NO_THROW(ErrorUtil::isNotNull(maybeZero, "maybe zero"));
    EXPECT_NO_THROW(ErrorUtil::isNotNull(maybeFalse, "maybe false"));
}

}  // namespace
}  // namespace inkvale::test
