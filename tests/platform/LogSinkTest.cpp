/*
 * Checks two log sinks, one that keeps its lines in memory and one that writes them to the
 * standard streams. Both tests mix information and error lines, so a line in the wrong place or
 * order shows up in the comparison.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ConsoleLogSink.h"
#include "platform/RecordingLogSink.h"

namespace inkvale::test {
namespace {

TEST(RecordingLogSinkTest, KeepsInformationAndErrorLinesApartInOrder) {
    RecordingLogSink recorder;
    LogSink& sink = recorder;
    sink.info("Игра началась");
    sink.error("Save failed");
    sink.info("second");
    // An empty message still counts as a line.
    sink.error("");

    EXPECT_EQ(recorder.infoLines(), (std::vector<std::string>{"Игра началась", "second"}));
    EXPECT_EQ(recorder.errorLines(), (std::vector<std::string>{"Save failed", ""}));

    recorder.clear();
    EXPECT_TRUE(recorder.infoLines().empty());
    EXPECT_TRUE(recorder.errorLines().empty());
}

TEST(ConsoleLogSinkTest, WritesInformationToStandardOutputAndErrorsToStandardError) {
    ConsoleLogSink sink;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    sink.info("Глава 1");
    sink.error("Save failed");
    sink.info("Глава 2");
    // Fetching a capture also ends it and gives the stream back, so both are fetched before the
    // comparisons, whose failure reports go to standard output.
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "Глава 1\nГлава 2\n");
    EXPECT_EQ(err, "Save failed\n");
}

}  // namespace
}  // namespace inkvale::test
