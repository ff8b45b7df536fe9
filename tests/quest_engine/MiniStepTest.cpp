/*
 * Checks how a step stores its answers, finds an answer's text by id and logs both additions and
 * misses. Steps are made directly, without a catalog or a file, and their answers share an action
 * that does nothing because no answer is chosen here. A lookup that finds nothing gives an empty
 * text and leaves an error line and a report in the fixture's recorders.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuestEngineTest.h"
#include "platform/log/RecordingErrorReports.h"
#include "quest_engine/MiniStep.h"

namespace inkvale::test {
namespace {

using MiniStepTest = QuestEngineTest;

void noAction(std::vector<ChangedItemObj>&) {}

TEST_F(MiniStepTest, AnswerTextByIdIsTheFirstAnswerWithThatId) {
    MiniStep step(3);
    step._description = "Лес";
    step.addAnswer(1, "Первый", std::nullopt, noAction);
    step.addAnswer(2, "Второй", std::string("S1"), noAction);
    // A repeated id is accepted and stored. The lookup then returns the text that was added first.
    step.addAnswer(2, "Повтор", std::nullopt, noAction);
    EXPECT_EQ(step.getAnswerTextById(1), "Первый");
    EXPECT_EQ(step.getAnswerTextById(2), "Второй");
    EXPECT_TRUE(log.errorLines().empty());
    EXPECT_TRUE(reports().reports().empty());
}

struct MissingAnswerCase {
    std::string stepText;
    std::string shownText;  // the step text as the error shows it: ten characters

    friend void PrintTo(const MissingAnswerCase& c, std::ostream* os) {
        *os << "\"" << c.stepText << "\"";
    }
};

class MissingAnswerTextTest : public MiniStepTest,
                              public ::testing::WithParamInterface<MissingAnswerCase> {};

TEST_P(MissingAnswerTextTest, LogsAnErrorWithReportAndGivesEmptyText) {
    MiniStep step(3);
    step._description = GetParam().stepText;
    step.addAnswer(1, "Да", std::nullopt, noAction);
    EXPECT_EQ(step.getAnswerTextById(5), "");

    const std::string expected =
        "Error during receiving answer text by id 5, in step with id 3, " + GetParam().shownText;
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_EQ(log.errorLines()[0], expected);
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].eventName, "error");
    EXPECT_EQ(reports().reports()[0].parameters.at("message"), expected);
}

// "Лес" is filled up with seven spaces and the empty text becomes ten; longer texts are cut, and
// the last case loses one letter of its eleven. Cyrillic letters take two bytes in UTF-8, so the
// limit counts characters, not bytes.
INSTANTIATE_TEST_SUITE_P(
    StepTexts, MissingAnswerTextTest,
    ::testing::Values(MissingAnswerCase{"Лес", "Лес       "}, MissingAnswerCase{"", "          "},
                      MissingAnswerCase{"Тёмный лес шумел над головой", "Тёмный лес"},
                      MissingAnswerCase{"Ровно10букв", "Ровно10бук"}));

TEST_F(MiniStepTest, AStepWithoutAnswersGivesEmptyText) {
    const MiniStep step(8);
    EXPECT_TRUE(step.answers.empty());
    EXPECT_EQ(step.getAnswerTextById(1), "");
}

TEST_F(MiniStepTest, AddingAnAnswerIsLoggedUnderQuestsWithTheStartOfTheStepText) {
    MiniStep step(3);
    // The log shows the first twenty characters. The twentieth is the space after the comma, which
    // is why the expected line has a space before the dots.
    step._description = "Длинный текст шага, больше двадцати знаков";
    step.addAnswer(1, "Молча", std::nullopt, noAction);
    EXPECT_EQ(infoCountStartingWith("adding answer"), 0U);

    enableQuestLogs();
    step.addAnswer(2, "A", std::string("S1"), noAction);
    EXPECT_EQ(infoCount("adding answer A to screen 3: Длинный текст шага, ..."), 1U);

    // A short text is not padded here, unlike in the error message, and the dots follow even
    // though nothing was cut.
    MiniStep shortStep(-4);
    shortStep._description = "Лес";
    shortStep.addAnswer(1, "Б", std::nullopt, noAction);
    EXPECT_EQ(infoCount("adding answer Б to screen -4: Лес..."), 1U);

    // The answer added while logs were off is stored too, so the logged one is at index 1.
    ASSERT_EQ(step.answers.size(), 2U);
    EXPECT_EQ(step.answers[1].id, 2);
    EXPECT_EQ(step.answers[1].text, "A");
    EXPECT_EQ(step.answers[1].condition, std::optional<std::string>("S1"));
}

}  // namespace
}  // namespace inkvale::test
