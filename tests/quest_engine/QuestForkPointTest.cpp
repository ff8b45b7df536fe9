/*
 * Checks QuestForkPoint, a record that keeps step and answer ids as comma-joined text next to a
 * history text and a list of held items. The tests follow the data from capture, which turns id
 * lists into text, through toListText and fromListText, to passedStepIds and passedAnswerIds,
 * which read the stored text back. Malformed lists have to fail with a GameError of exact wording.
 * The debug text is compared character by character, including how absent parts look.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "quest_engine/QuestForkPoint.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(QuestForkPointTest, EmptyConstructorLeavesEveryMemberNull) {
    const QuestForkPoint point;
    EXPECT_EQ(point.textHistory, std::nullopt);
    EXPECT_EQ(point.passedSteps, std::nullopt);
    EXPECT_EQ(point.passedAnswers, std::nullopt);
    EXPECT_EQ(point.items, std::nullopt);
}

// Steps, history and answers are all text, so passing them in the wrong order would still compile.
// Each argument has its own distinct value to make such a mix-up visible.
TEST(QuestForkPointTest, ConstructorTakesStepsHistoryItemsAnswersInThatOrder) {
    const QuestForkPoint point("0,4,9", "history", std::vector{ChangedItemObj("Ключ", 2)}, "1,5");
    EXPECT_EQ(point.passedSteps, "0,4,9");
    EXPECT_EQ(point.textHistory, "history");
    ASSERT_TRUE(point.items.has_value());
    EXPECT_THAT(*point.items, ElementsAre(ChangedItemObj("Ключ", 2)));
    EXPECT_EQ(point.passedAnswers, "1,5");
}

// With no answers given yet, capture stores an empty string and an empty item list, both present.
// The history is left absent, since capture is not given one.
TEST(QuestForkPointTest, CaptureOnTheFirstStepHoldsOneStepAndNoAnswers) {
    const std::vector<std::int32_t> steps{0};
    const QuestForkPoint point = QuestForkPoint::capture(steps, {}, {});
    EXPECT_EQ(point.passedSteps, "0");
    EXPECT_EQ(point.passedAnswers, "");
    EXPECT_EQ(point.textHistory, std::nullopt);
    ASSERT_TRUE(point.items.has_value());
    EXPECT_THAT(*point.items, IsEmpty());
}

// Three steps go with two answers here, as the run's first step was reached without answering
// anything. Ids are joined in the order given, so {0, 3, 7} becomes "0,3,7".
TEST(QuestForkPointTest, CaptureCopiesTheHeldItems) {
    const std::vector<std::int32_t> steps{0, 3, 7};
    const std::vector<std::int32_t> answers{2, 11};
    std::vector<ChangedItemObj> held{{"Фонарь", 1}, {"Монеты", 30}};
    const QuestForkPoint point = QuestForkPoint::capture(steps, answers, held);
    held[1].number = 0;  // the run goes on; the point keeps what was held then
    EXPECT_EQ(point.passedSteps, "0,3,7");
    EXPECT_EQ(point.passedAnswers, "2,11");
    ASSERT_TRUE(point.items.has_value());
    EXPECT_THAT(*point.items,
                ElementsAre(ChangedItemObj("Фонарь", 1), ChangedItemObj("Монеты", 30)));
}

// Numbers are joined with a bare comma, without spaces or a trailing separator. An empty list
// becomes an empty string, and a single id has no comma.
TEST(QuestForkPointListTest, WritesDecimalIdsJoinedByCommasOnly) {
    EXPECT_EQ(QuestForkPoint::toListText({}), "");
    EXPECT_EQ(QuestForkPoint::toListText(std::vector<std::int32_t>{3, 7, 12}), "3,7,12");
    EXPECT_EQ(QuestForkPoint::toListText(std::vector<std::int32_t>{0}), "0");
    EXPECT_EQ(QuestForkPoint::toListText(
                  std::vector<std::int32_t>{-999, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()}),
              "-999,-2147483648,2147483647");
}

// Absent text and empty text both mean no ids. This is the one case where an empty piece is not a
// failure; as soon as there is a comma, each piece must hold a number.
TEST(QuestForkPointListTest, NullAndEmptyTextReadAsTheEmptyList) {
    EXPECT_THAT(QuestForkPoint::fromListText(std::optional<std::string>()), IsEmpty());
    EXPECT_THAT(QuestForkPoint::fromListText(std::optional<std::string>("")), IsEmpty());
}

// Reading is more lenient than writing: spaces around a number and a leading plus are accepted. "
// 3, 7 ,12 " therefore reads as 3, 7, 12, but would be written back as "3,7,12".
TEST(QuestForkPointListTest, ReadsIdsAndToleratesSpacesAroundThem) {
    EXPECT_THAT(QuestForkPoint::fromListText("3,7,12"), ElementsAre(3, 7, 12));
    EXPECT_THAT(QuestForkPoint::fromListText(std::optional<std::string>("42")), ElementsAre(42));
    EXPECT_THAT(QuestForkPoint::fromListText(" 3, 7 ,12 "), ElementsAre(3, 7, 12));
    EXPECT_THAT(QuestForkPoint::fromListText("-999,+5"), ElementsAre(-999, 5));
}

// Repeated ids and their order must survive the round trip, as in {5, 5, 5}; the list is a record
// of a path and not a set.
TEST(QuestForkPointListTest, WrittenListsReadBackUnchanged) {
    const std::vector<std::vector<std::int32_t>> lists{
        {}, {0}, {3, 7, 12}, {5, 5, 5}, {std::numeric_limits<std::int32_t>::min(), -1, 1}};
    for (const std::vector<std::int32_t>& ids : lists) {
        EXPECT_EQ(QuestForkPoint::fromListText(QuestForkPoint::toListText(ids)), ids)
            << QuestForkPoint::toListText(ids);
    }
}

// The accessors parse the stored text with the same rules as fromListText. "3," has an empty
// second piece and fails, while a point without any text gives an empty list.
TEST(QuestForkPointListTest, APointReadsItsOwnLists) {
    const QuestForkPoint point("3,7,12", std::nullopt, std::nullopt, "4,1");
    EXPECT_THAT(point.passedStepIds(), ElementsAre(3, 7, 12));
    EXPECT_THAT(point.passedAnswerIds(), ElementsAre(4, 1));
    EXPECT_THAT(QuestForkPoint().passedStepIds(), IsEmpty());
    EXPECT_THROW((void)QuestForkPoint("3,", std::nullopt, std::nullopt, "").passedStepIds(),
                 GameError);
}

// A list that must be refused, with the complete message expected for it.
struct BadList {
    std::string text;
    std::string message;
};

class QuestForkPointBadListTest : public ::testing::TestWithParam<BadList> {};

TEST_P(QuestForkPointBadListTest, FailsNamingTheTextAndThePiece) {
    const BadList& bad = GetParam();
    try {
        // Getting past this line means that the bad text was accepted, so the test records a
        // failure and tells how many ids were read.
        const std::vector<std::int32_t> ids = QuestForkPoint::fromListText(bad.text);
        ADD_FAILURE() << "\"" << bad.text << "\" read as " << ids.size() << " ids";
    } catch (const GameError& failure) {
        EXPECT_EQ(std::string(failure.what()), bad.message);
    }
}

// Pieces are counted from 1, and the first bad one is reported: "," has two empty pieces and names
// piece 1. A trailing comma opens one more piece, so "3,7," fails at piece 3. The piece is quoted
// untrimmed, as in "3, ,7", whose second piece is shown as a single space. Other separators do not
// split, which leaves "3;7" as one bad piece.
INSTANTIATE_TEST_SUITE_P(
    EmptyAndForeignPieces, QuestForkPointBadListTest,
    ::testing::Values(
        BadList{"3,,7", "Id list \"3,,7\": piece 2 \"\" is not a 32-bit integer"},
        BadList{"3,7,", "Id list \"3,7,\": piece 3 \"\" is not a 32-bit integer"},
        BadList{",3", "Id list \",3\": piece 1 \"\" is not a 32-bit integer"},
        BadList{",", "Id list \",\": piece 1 \"\" is not a 32-bit integer"},
        BadList{"3, ,7", "Id list \"3, ,7\": piece 2 \" \" is not a 32-bit integer"},
        BadList{"3;7", "Id list \"3;7\": piece 1 \"3;7\" is not a 32-bit integer"},
        BadList{"1,2,x", "Id list \"1,2,x\": piece 3 \"x\" is not a 32-bit integer"},
        BadList{"3 7", "Id list \"3 7\": piece 1 \"3 7\" is not a 32-bit integer"},
        BadList{"2147483648",
                "Id list \"2147483648\": piece 1 \"2147483648\" is not a 32-bit integer"}));

// The printed order is history, steps, answers, items, which differs from the order of the
// constructor. Each line starts with its newline, so the text begins with one and ends without.
TEST(QuestForkPointDebugTextTest, PrintsMembersAndEachItem) {
    const QuestForkPoint point("0,4", std::nullopt,
                               std::vector{ChangedItemObj("Ключ", 1), ChangedItemObj("Монеты", -3)},
                               "2");
    EXPECT_EQ(point.toString(),
              "\n----------- QuestForkPoint -----------"
              "\ntextHistory: "
              "\npassedSteps: 0,4"
              "\npassedAnswers: 2"
              "\n----------- fork items -----------"
              "\n(Name: Ключ, Number: 1)"
              "\n(Name: Монеты, Number: -3)");
}

// For absent items the word null follows the heading directly, with no newline between them.
TEST(QuestForkPointDebugTextTest, NullItemsPrintAsNullAfterTheHeading) {
    const QuestForkPoint point("7", "Жили-были", std::nullopt, "");
    EXPECT_EQ(point.toString(),
              "\n----------- QuestForkPoint -----------"
              "\ntextHistory: Жили-были"
              "\npassedSteps: 7"
              "\npassedAnswers: "
              "\n----------- fork items -----------null");
}

TEST(QuestForkPointDebugTextTest, EmptyPointPrintsLabelsOnly) {
    EXPECT_EQ(QuestForkPoint().toString(),
              "\n----------- QuestForkPoint -----------"
              "\ntextHistory: \npassedSteps: \npassedAnswers: "
              "\n----------- fork items -----------null");
    // A present but empty list prints nothing after the heading. This is how the output tells it
    // apart from an absent list, whereas absent and empty texts look alike.
    const QuestForkPoint noItems(std::nullopt, std::nullopt, std::vector<ChangedItemObj>{},
                                 std::nullopt);
    EXPECT_EQ(noItems.toString(),
              "\n----------- QuestForkPoint -----------"
              "\ntextHistory: \npassedSteps: \npassedAnswers: "
              "\n----------- fork items -----------");
}

}  // namespace
}  // namespace inkvale::test
