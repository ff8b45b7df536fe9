/*
 * Checks that the logging state and the unbound app-lifecycle recorder belong to the current
 * Process. State set under the fixture's process is hidden while a nested one lives and returns
 * when that one ends; with no process, logging throws GameError.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingAppLifecycle.h"
#include "platform/RecordingLogSink.h"
#include "platform/log/LogType.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/RecordingMessageBoxes.h"
#include "platform/log/SimpleLogger.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using SimpleLoggerProcessTest = GameProcessTest;

TEST_F(SimpleLoggerProcessTest, AFreshProcessStartsFromTheInitialStateAndTheOldOneComesBack) {
    SimpleLogger::withLogs() = false;
    SimpleLogger::activeLogs() = {LogType::QUESTS};
    // Error reaches the log and the reports even though withLogs is false; the checks after the
    // block rely on it.
    SimpleLogger::Error("outer error");
    AppLifecycle::current().moveTaskToBack();

    // Declared outside the block so that its lines can still be read once the inner process has
    // ended.
    RecordingLogSink innerLog;
    {
        Process inner;
        // Made after the inner process, so it is undone before that process is destroyed.
        const Binding<LogSink> innerLogBinding(innerLog);
        EXPECT_TRUE(SimpleLogger::withLogs());
        EXPECT_EQ(SimpleLogger::activeLogs(),
                  (std::vector<LogType>{LogType::ANALYTICS, LogType::SAVE_LOAD, LogType::ERRORS,
                                        LogType::EVENTS, LogType::INFO}));
        EXPECT_TRUE(SimpleLogger::defaultErrorReports().reports().empty());
        EXPECT_TRUE(SimpleLogger::defaultMessageBoxes().boxes().empty());
        EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 0);

        // QUESTS is missing from the inner list of active logs, so this line is dropped while the
        // EVENTS line gets through.
        SimpleLogger::Log(LogType::QUESTS, "inner quests");
        SimpleLogger::Log(LogType::EVENTS, "inner events");
        SimpleLogger::Error("inner error");
        EXPECT_EQ(SimpleLogger::defaultErrorReports().reports().size(), 1U);
    }
    EXPECT_EQ(innerLog.infoLines(), std::vector<std::string>{"inner events"});
    EXPECT_EQ(innerLog.errorLines(), std::vector<std::string>{"inner error"});

    EXPECT_FALSE(SimpleLogger::withLogs());
    EXPECT_EQ(SimpleLogger::activeLogs(), std::vector<LogType>{LogType::QUESTS});
    EXPECT_EQ(log.errorLines(), std::vector<std::string>{"outer error"});
    // An ASSERT, since front() on an empty list would be undefined behaviour.
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports().front().parameters.at("message"), "outer error");
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 1);
}

TEST(SimpleLoggerWithoutProcessTest, LoggingWithoutAProcessIsAWiringFault) {
    EXPECT_THROW(SimpleLogger::Log("no process"), GameError);
    EXPECT_THROW(SimpleLogger::Error("no process"), GameError);
}

}  // namespace
}  // namespace inkvale::test
