#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "TestReader.h"
#include "platform/Binding.h"
#include "platform/RecordingLogSink.h"
#include "platform/log/RecordingErrorReports.h"

namespace inkvale {
class Element;
class Scene;
}  // namespace inkvale

namespace inkvale::test {

// The fixture reader screen (tests/reader/fixtures) headless on virtual time: the main
// scene loaded with its messages, the preferences loaded, the game's ui and reader
// settings behaviours registered and TestReader standing in for the reader.
class ReaderSettingsTest : public ::testing::Test {
protected:
    ReaderSettingsTest();

    // Opens the reader scene over the main scene as the hand-over does and lets it start;
    // `beforeStart` may change the scene after it is built and before its behaviours start.
    void openReader(const std::function<void(Scene&)>& beforeStart = {});

    [[nodiscard]] Element& element(std::string_view nameOrPath) const;
    [[nodiscard]] TestReader& reader() const;
    // The panel's current height (the minimum height of "PanelItemsParent").
    [[nodiscard]] float panelHeight() const;
    // The error lines written so far.
    [[nodiscard]] const std::vector<std::string>& errors() const { return log.errorLines(); }
    // The "message" parameters of the error reports sent so far.
    [[nodiscard]] static std::vector<std::string> reportedMessages();
    // The "error_message" parameters of the error reports sent so far.
    [[nodiscard]] static std::vector<std::string> reportedFailures();

    HeadlessGame game{std::string(INKVALE_READER_FIXTURES) + "/content"};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
};

}  // namespace inkvale::test
