/*
 * Checks QuestProgress, the saved state of a quest, which holds its last fork point as a nested
 * QuestForkPoint. The tests cover the empty record, the constructor's argument order and the debug
 * text, into which the fork point's own text is inserted.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quest_engine/QuestProgress.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;

TEST(QuestProgressTest, EmptyConstructorLeavesEveryMemberNull) {
    const QuestProgress progress;
    EXPECT_EQ(progress.questName, std::nullopt);
    EXPECT_EQ(progress.questNumber, std::nullopt);
    EXPECT_EQ(progress.textHistory, std::nullopt);
    EXPECT_EQ(progress.passedSteps, std::nullopt);
    EXPECT_EQ(progress.lastForkPoint, std::nullopt);
    EXPECT_EQ(progress.items, std::nullopt);
}

// The order is name, number, steps, items, fork point, history. Four of the six are texts, so a
// swap between them would compile; different values make it show.
TEST(QuestProgressTest, ConstructorTakesItsArgumentsInTheirOwnOrder) {
    const QuestForkPoint fork("0,2", std::nullopt, std::nullopt, "1");
    const QuestProgress progress("Маяк", "3", "0,2,5", std::vector{ChangedItemObj("Ключ", 1)}, fork,
                                 "history");
    EXPECT_EQ(progress.questName, "Маяк");
    EXPECT_EQ(progress.questNumber, "3");
    EXPECT_EQ(progress.passedSteps, "0,2,5");
    ASSERT_TRUE(progress.items.has_value());
    EXPECT_THAT(*progress.items, ElementsAre(ChangedItemObj("Ключ", 1)));
    EXPECT_EQ(progress.lastForkPoint, fork);
    EXPECT_EQ(progress.textHistory, "history");
}

// A present fork point is printed in full under its own heading, without a lastForkPoint label.
// Its items section ends with null here because the fork has no items, and the progress items
// follow under a separate heading.
TEST(QuestProgressDebugTextTest, PrintsMembersTheForkPointAndItems) {
    const QuestProgress progress("Маяк", "3", "0,2", std::vector{ChangedItemObj("Ключ", 1)},
                                 QuestForkPoint("0", std::nullopt, std::nullopt, ""), std::nullopt);
    EXPECT_EQ(progress.toString(),
              "\n----------- QuestProgress -----------"
              "\nquestName: Маяк\nquestNumber: 3\ntextHistory: \npassedSteps: 0,2"
              "\n----------- QuestForkPoint -----------"
              "\ntextHistory: \npassedSteps: 0\npassedAnswers: "
              "\n----------- fork items -----------null"
              "\n----------- progress items -----------"
              "\n(Name: Ключ, Number: 1)");
}

// Without a fork point the label lastForkPoint appears with null on its own line. The absent items
// print null right after the heading, as they do in QuestForkPoint.
TEST(QuestProgressDebugTextTest, EmptyRecordPrintsNullForkPointAndItems) {
    EXPECT_EQ(QuestProgress().toString(),
              "\n----------- QuestProgress -----------"
              "\nquestName: \nquestNumber: \ntextHistory: \npassedSteps: "
              "\nlastForkPoint: null"
              "\n----------- progress items -----------null");
}

}  // namespace
}  // namespace inkvale::test
