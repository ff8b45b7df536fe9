#pragma once

#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/RecordingMessageBoxes.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale::test {

// A fresh game process per test, with the logs, error reports and message boxes recorded.
class GameProcessTest : public ::testing::Test {
protected:
    GameProcessTest() { SimpleLogger::bindLogSink(&log); }
    ~GameProcessTest() override { SimpleLogger::bindLogSink(nullptr); }

    static RecordingErrorReports& reports() { return SimpleLogger::defaultErrorReports(); }
    static RecordingMessageBoxes& boxes() { return SimpleLogger::defaultMessageBoxes(); }

    Process process;
    RecordingLogSink log;
};

}  // namespace inkvale::test
