/*
 * Sets up the game for the reader settings tests and gives them their ways into it. The
 * constructor loads the main scene, openReader puts the quest scene over it, and the lookups then
 * work on the running game. reader() and panelHeight() both go through element() and throw
 * GameError when the component they need is absent, so a test stops there instead of following a
 * null pointer.
 */
#include "ReaderSettingsTest.h"

#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/LayoutElement.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "reader/ReaderSettingsBehaviours.h"
#include "ui/SceneControl.h"
#include "ui/UiBehaviours.h"

namespace inkvale::test {

// `log` and `logBinding` are members, so they are already in place when this body runs and the
// binding covers the load as well.
ReaderSettingsTest::ReaderSettingsTest() {
    registerUiBehaviours(game.host().behaviours());
    registerReaderSettingsBehaviours(game.host().behaviours());
    game.registerBehaviour<TestReader>("TestReader");
    PrefsControl::setPrefsLoaded(true);
    game.load("ScenarioScene");
}

void ReaderSettingsTest::openReader(const std::function<void(Scene&)>& beforeStart) {
    SceneControl::pauseGameWithScene(TScenes::QuestScene);
    if (beforeStart) {
        beforeStart(*game.host().scenes().scene("QuestScene"));
    }
    game.frames(1);
}

Element& ReaderSettingsTest::element(std::string_view nameOrPath) const {
    return game.host().require(nameOrPath, true);
}

TestReader& ReaderSettingsTest::reader() const {
    TestReader* found = element("Reader").get<TestReader>();
    if (found == nullptr) {
        throw GameError("The fixture's Reader has no TestReader");
    }
    return *found;
}

float ReaderSettingsTest::panelHeight() const {
    const auto* layout = element("PanelItemsParent").get<LayoutElement>();
    if (layout == nullptr || !layout->minHeight()) {
        throw GameError("PanelItemsParent has no minimum height");
    }
    return *layout->minHeight();
}

std::vector<std::string> ReaderSettingsTest::reportedMessages() {
    std::vector<std::string> messages;
    for (const auto& report : SimpleLogger::defaultErrorReports().reports()) {
        const auto it = report.parameters.find("message");
        // A report without the parameter still adds an empty string, so index n here and in
        // reportedFailures() means the same report.
        messages.push_back(it == report.parameters.end() ? std::string() : it->second);
    }
    return messages;
}

std::vector<std::string> ReaderSettingsTest::reportedFailures() {
    std::vector<std::string> failures;
    for (const auto& report : SimpleLogger::defaultErrorReports().reports()) {
        const auto it = report.parameters.find("error_message");
        failures.push_back(it == report.parameters.end() ? std::string() : it->second);
    }
    return failures;
}

}  // namespace inkvale::test
