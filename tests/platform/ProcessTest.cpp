/*
 * Checks how processes take turns as the current one and how each owns its states. A Process
 * becomes current when it is built, and state<T>() creates a T on the first request and returns
 * the same object afterwards. Processes nest by scope: when the inner one ends its states go
 * first, and only then is the outer one current again.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale::test {
namespace {

struct Counter {
    int value = 0;
};

// Has the same layout as Counter, so only the type itself can keep their states apart.
struct OtherCounter {
    int value = 0;
};

// Notes which process was current while it was destroyed, the way a state that logs on
// tear-down would see it.
struct TearDownWitness {
    // Static, because the test reads these notes after the witness itself is gone.
    static inline const Process* currentAtDestruction = nullptr;
    static inline int destroyed = 0;
    ~TearDownWitness() {
        ++destroyed;
        // Asks exists() first, because current() throws without a process and an exception leaving
        // a destructor ends the program.
        currentAtDestruction = Process::exists() ? &Process::current() : nullptr;
    }
};

TEST(ProcessTest, CurrentWithoutAProcessFailsWithAGameError) {
    ASSERT_FALSE(Process::exists());
    EXPECT_THAT([] { Process::current(); },
                ::testing::ThrowsMessage<GameError>(::testing::HasSubstr("No game process")));
}

TEST(ProcessTest, StateIsCreatedOncePerTypeAndKeptForTheProcess) {
    Process process;
    Counter& first = process.state<Counter>();
    EXPECT_EQ(first.value, 0);
    first.value = 5;
    Counter& again = Process::current().state<Counter>();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.value, 5);
    EXPECT_EQ(process.state<OtherCounter>().value, 0);
}

TEST(ProcessTest, NestedProcessHasFreshStateAndRestoresThePreviousOneWhenItEnds) {
    Process outer;
    outer.state<Counter>().value = 7;
    {
        Process inner;
        EXPECT_EQ(&Process::current(), &inner);
        EXPECT_EQ(Process::current().state<Counter>().value, 0);
        Process::current().state<Counter>().value = 99;
    }
    EXPECT_EQ(&Process::current(), &outer);
    EXPECT_EQ(Process::current().state<Counter>().value, 7);
}

TEST(ProcessTest, EndingTheLastProcessLeavesNoneCurrent) {
    {
        Process process;
        EXPECT_TRUE(Process::exists());
    }
    EXPECT_FALSE(Process::exists());
    EXPECT_THROW(Process::current(), GameError);
}

TEST(ProcessTest, StatesAreDestroyedWhileTheirProcessIsStillCurrent) {
    // Static members outlive a test, so a repeated run would otherwise start with the old count.
    TearDownWitness::destroyed = 0;
    TearDownWitness::currentAtDestruction = nullptr;
    Process outer;
    const Process* innerAddress = nullptr;
    {
        Process inner;
        // Kept for comparison only, as the process behind this address is gone by the time it is
        // used. A witness destroyed too late would have noted the address of outer instead.
        innerAddress = &inner;
        inner.state<TearDownWitness>();
    }
    EXPECT_EQ(TearDownWitness::destroyed, 1);
    EXPECT_EQ(TearDownWitness::currentAtDestruction, innerAddress);
}

}  // namespace
}  // namespace inkvale::test
