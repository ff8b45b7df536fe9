#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "platform/Binding.h"
#include "platform/RecordingLogSink.h"
#include "platform/elements/Camera.h"
#include "platform/elements/Element.h"
#include "platform/log/RecordingErrorReports.h"
#include "platform/log/SimpleLogger.h"
#include "support/ContentWithoutReader.h"
#include "ui/TScenes.h"

namespace inkvale::test {

// The shipped scenes headless on virtual time, with the game's ui behaviours registered,
// the main scene loaded and started as the game starts it (its message owner builds the
// toast and the dialog box), and the logs and error reports recorded.
class UiSceneTest : public ::testing::Test {
protected:
    UiSceneTest();

    // Opens a scene over the main scene as a screen does, and lets it start: its messages
    // are rebuilt there by the SceneMessages behaviour on its main canvas.
    void open(TScenes scene);
    // Attaches a registered behaviour type to an element by code and wakes it, as a layout
    // would.
    void attach(std::string_view type, std::string_view elementName);

    [[nodiscard]] Element& element(std::string_view nameOrPath) const;
    [[nodiscard]] const Camera& camera(std::string_view name) const;
    // The error lines written so far.
    [[nodiscard]] const std::vector<std::string>& errors() const { return log.errorLines(); }
    [[nodiscard]] static RecordingErrorReports& reports() {
        return SimpleLogger::defaultErrorReports();
    }

    // The reader scene without the reader: these tests open it without playing a quest.
    HeadlessGame game{contentWithoutReader()};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
};

}  // namespace inkvale::test
