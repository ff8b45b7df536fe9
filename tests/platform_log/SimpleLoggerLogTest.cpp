/*
 * Checks which messages SimpleLogger::Log lets through to the information log. A message with a
 * category needs logging switched on and its category, or ALL, in the active list; one without a
 * category needs only the switch; errors depend on neither. The tests change both settings through
 * the references that withLogs() and activeLogs() return. That state is shared by all callers, so
 * each test relies on finding the start values in place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

// Written by hand, so a new category must be added here or the loops below pass over it. ALL is in
// the list because a message can be filed under it too.
const std::vector<LogType> ALL_CATEGORIES{
    LogType::EVENTS,    LogType::SCORE,    LogType::QUESTS,      LogType::ALL,
    LogType::SAVE_LOAD, LogType::UI_DEBUG, LogType::TRACE_DEBUG, LogType::ERRORS,
    LogType::WARNING,   LogType::DEBUG,    LogType::INFO,        LogType::ANALYTICS,
};

using SimpleLoggerLogTest = GameProcessTest;

TEST_F(SimpleLoggerLogTest, StartsWithTheFixedCategoriesAndLogsOn) {
    EXPECT_TRUE(SimpleLogger::withLogs());
    // Vectors compare element by element, so the order of the start list is fixed as well.
    EXPECT_EQ(SimpleLogger::activeLogs(),
              (std::vector<LogType>{LogType::ANALYTICS, LogType::SAVE_LOAD, LogType::ERRORS,
                                    LogType::EVENTS, LogType::INFO}));
}

struct CategoryCase {
    LogType category;
    // Whether a message of this category is written with the start list untouched.
    bool writtenAtStart;
};

class SimpleLoggerCategoryTest : public GameProcessTest,
                                 public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(SimpleLoggerCategoryTest, WritesOnlyActiveCategoriesToTheInformationLog) {
    const CategoryCase& c = GetParam();
    SimpleLogger::Log(c.category, "Квест начат");
    if (c.writtenAtStart) {
        EXPECT_EQ(log.infoLines(), std::vector<std::string>{"Квест начат"});
    } else {
        EXPECT_TRUE(log.infoLines().empty());
    }
    EXPECT_TRUE(log.errorLines().empty());
    // isActive must give the same answer that Log acted on, since callers may ask it first.
    EXPECT_EQ(SimpleLogger::isActive(c.category), c.writtenAtStart);
}

// ALL is false here because it is not in the start list. It opens the other categories only when
// listed, and a message filed under ALL gets no special treatment.
INSTANTIATE_TEST_SUITE_P(
    EveryCategory, SimpleLoggerCategoryTest,
    ::testing::Values(CategoryCase{LogType::EVENTS, true}, CategoryCase{LogType::SCORE, false},
                      CategoryCase{LogType::QUESTS, false}, CategoryCase{LogType::ALL, false},
                      CategoryCase{LogType::SAVE_LOAD, true},
                      CategoryCase{LogType::UI_DEBUG, false},
                      CategoryCase{LogType::TRACE_DEBUG, false},
                      CategoryCase{LogType::ERRORS, true}, CategoryCase{LogType::WARNING, false},
                      CategoryCase{LogType::DEBUG, false}, CategoryCase{LogType::INFO, true},
                      CategoryCase{LogType::ANALYTICS, true}),
    [](const ::testing::TestParamInfo<CategoryCase>& caseInfo) {
        // The result becomes part of the test name, where gtest takes only letters, digits and
        // underscores and wants no duplicates; the category names meet both.
        return std::string(toString(caseInfo.param.category));
    });

TEST_F(SimpleLoggerLogTest, AllInTheListWritesEveryCategory) {
    // Replaces the start list, so ALL alone has to let each category through.
    SimpleLogger::activeLogs() = {LogType::ALL};
    std::vector<std::string> expected;
    for (LogType category : ALL_CATEGORIES) {
        const std::string line = "line of " + std::string(toString(category));
        SimpleLogger::Log(category, line);
        expected.push_back(line);
        EXPECT_TRUE(SimpleLogger::isActive(category)) << toString(category);
    }
    EXPECT_EQ(log.infoLines(), expected);
}

TEST_F(SimpleLoggerLogTest, ChangedCategoriesAreTakenAtOnce) {
    // QUESTS is not active at the start, so the next line is written only if Log reads the list at
    // each call. After clear(), EVENTS is dropped although it was active at the start.
    SimpleLogger::activeLogs().push_back(LogType::QUESTS);
    SimpleLogger::Log(LogType::QUESTS, "quest listing");
    SimpleLogger::activeLogs().clear();
    SimpleLogger::Log(LogType::EVENTS, "event");
    EXPECT_EQ(log.infoLines(), std::vector<std::string>{"quest listing"});
}

TEST_F(SimpleLoggerLogTest, LogWithoutCategoryWritesWhateverTheCategories) {
    SimpleLogger::Log("Игра загружена");
    // An empty list blocks categorised messages but must not touch the form without a category.
    SimpleLogger::activeLogs().clear();
    SimpleLogger::Log("no categories at all");
    EXPECT_EQ(log.infoLines(),
              (std::vector<std::string>{"Игра загружена", "no categories at all"}));
    EXPECT_TRUE(log.errorLines().empty());
}

TEST_F(SimpleLoggerLogTest, WithLogsOffSilencesPlainMessagesButNotErrors) {
    SimpleLogger::withLogs() = false;
    // ALL would let everything through, so the silence below shows that the switch outranks the
    // list.
    SimpleLogger::activeLogs().push_back(LogType::ALL);
    SimpleLogger::Log("plain");
    for (LogType category : ALL_CATEGORIES) {
        SimpleLogger::Log(category, "categorised");
        EXPECT_FALSE(SimpleLogger::isActive(category)) << toString(category);
    }
    SimpleLogger::Error("Save failed");

    EXPECT_TRUE(log.infoLines().empty());
    EXPECT_EQ(log.errorLines(), std::vector<std::string>{"Save failed"});
    // The report goes out too, so switching logs off hides an error from neither the error log nor
    // the report sink.
    EXPECT_EQ(reports().reports().size(), 1U);
}

}  // namespace
}  // namespace inkvale::test
