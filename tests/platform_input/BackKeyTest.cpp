/*
 * Covers the order in which back key handlers are asked, changes to the stack during a press, and
 * the input system's settings and lifetime. Each handler pushed through the fixture logs its name
 * and returns a fixed verdict, so a test reads from the log who was asked and where the press
 * stopped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputScreenTest.h"
#include "platform/GameError.h"
#include "platform/input/BackKeyStack.h"

namespace inkvale::test {
namespace {

using Strings = std::vector<std::string>;

class BackKeyTest : public InputScreenTest {
protected:
    BackKeyStack::Id push(const std::string& name, bool handles) {
        return input.backKey().push([this, name, handles] {
            asked.push_back(name);
            return handles;
        });
    }

    Strings asked;
};

TEST_F(BackKeyTest, NewestHandlerIsAskedFirstAndHandledStops) {
    push("Screen", true);
    const BackKeyStack::Id dialog = push("Dialog", true);
    push("Tooltip", false);

    EXPECT_TRUE(input.pressBack());
    // Tooltip declines, so the press goes on to Dialog, which handles it; Screen is not reached.
    EXPECT_EQ(asked, (Strings{"Tooltip", "Dialog"}));

    asked.clear();
    EXPECT_TRUE(input.backKey().remove(dialog));
    // An id works for one removal; the second finds nothing and reports false.
    EXPECT_FALSE(input.backKey().remove(dialog));
    input.keyDown(Key::Back);
    EXPECT_EQ(asked, (Strings{"Tooltip", "Screen"}));
}

TEST_F(BackKeyTest, EscapeIsTheBackKeyAndNobodyHandlingIsFalse) {
    push("A", false);
    push("B", false);
    input.keyDown(Key::Escape);
    EXPECT_EQ(asked, (Strings{"B", "A"}));
    EXPECT_FALSE(input.pressBack());
}

TEST_F(BackKeyTest, HandlersChangingTheStackDuringAPress) {
    push("Screen", false);
    BackKeyStack::Id below = 0;
    // Declared ahead of the push because the handler captures it by reference, while its value is
    // known only after push returns.
    BackKeyStack::Id self = 0;
    below = push("Below", true);
    self = input.backKey().push([&] {
        asked.push_back("Closer");
        // Closes itself and the one below, and opens a new one: that waits for the next
        // press.
        input.backKey().remove(self);
        input.backKey().remove(below);
        push("Opened", true);
        return false;
    });

    EXPECT_FALSE(input.pressBack());
    // Closer declines, so the press goes on, yet Below was removed before its turn and Opened came
    // too late. Screen and Opened are the two left at the end.
    EXPECT_EQ(asked, (Strings{"Closer", "Screen"}));
    asked.clear();
    EXPECT_TRUE(input.pressBack());
    EXPECT_EQ(asked, Strings{"Opened"});
    EXPECT_EQ(input.backKey().size(), 2U);
}

TEST_F(BackKeyTest, EmptyHandlerIsRefused) {
    EXPECT_THROW(input.backKey().push(nullptr), GameError);
}

TEST_F(BackKeyTest, InputSystemIsReachedThroughTheProcess) {
    EXPECT_EQ(&InputSystem::current(), &input);
    {
        // While this second process lives it is the current one and has no input system; when the
        // block ends, the fixture's process is current again.
        const Process fresh;
        EXPECT_FALSE(InputSystem::exists());
        EXPECT_THROW((void)InputSystem::current(), GameError);
    }
    EXPECT_TRUE(InputSystem::exists());
}

TEST_F(BackKeyTest, SettingsOutOfRangeFail) {
    EXPECT_THROW(input.setDensity(0.0F), GameError);
    EXPECT_THROW(input.setDensity(-1.5F), GameError);
    EXPECT_THROW(input.setWheelStep(0.0F), GameError);
    EXPECT_THROW(InputSystem(InputSystem::RootSource{}), GameError);
    input.setDensity(2.75F);
    // The threshold is 10 dp times the density: 10 x 2.75 = 27.5.
    EXPECT_FLOAT_EQ(input.dragThreshold(), 27.5F);
}

}  // namespace
}  // namespace inkvale::test
