#pragma once

#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/RecordingMessageBoxes.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale::test {

// A fresh game process per test, with the logs, error reports and message boxes recorded.
class GameProcessTest : public ::testing::Test {
protected:
    static RecordingErrorReports& reports() { return SimpleLogger::defaultErrorReports(); }
    static RecordingMessageBoxes& boxes() { return SimpleLogger::defaultMessageBoxes(); }

    Process process;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
};

}  // namespace inkvale::test
