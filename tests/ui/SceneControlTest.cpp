/*
 * Checks how scenes open over the main scene and close again, and where the messages live
 * meanwhile. Opening switches the timer display and the main screen's effects off, loads the scene
 * and has its messages rebuilt under its own canvas; returning undoes this in the main scene. A
 * table drives both directions for the four scenes that can be opened. The remaining tests cover
 * failures, some thrown as GameError and some only written to the error reports.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiSceneTest.h"
#include "platform/GameError.h"
#include "platform/scenes/SceneManager.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

// One row for each scene that opens over the main one. mainCanvas is the parent of its messages
// and activeCanvas is what getActiveSceneCanvas() must return; they differ for StartQuestScene,
// where the active canvas is still CanvasMain.
struct SceneCase {
    TScenes scene;
    const char* camera;
    const char* mainCanvas;
    const char* activeCanvas;

    friend void PrintTo(const SceneCase& c, std::ostream* out) { *out << toString(c.scene); }
};

class SceneSwitchTest : public UiSceneTest, public ::testing::WithParamInterface<SceneCase> {
protected:
    // Declared above the two bindings, whose callbacks write into it, so that it is built before
    // them and destroyed after them.
    std::vector<std::string> calls;
    const SceneControl::TimerDisplayBinding timerDisplay{
        [this](bool shown) { calls.emplace_back(shown ? "timer on" : "timer off"); }};
    // The first callback stops the effects and the second starts them; swapping them would show in
    // the recorded order.
    const SceneControl::MainScreenEffectsBinding effects{
        [this] { calls.emplace_back("stop effects"); },
        [this] { calls.emplace_back("start effects"); }};
};

// Opening a scene loads it over the main scene; its messages move into its main canvas,
// and the active canvas is the one of the table.
TEST_P(SceneSwitchTest, OpeningPutsTheSceneOverTheMainSceneWithItsOwnMessages) {
    const SceneCase& c = GetParam();
    open(c.scene);
    EXPECT_EQ(SceneControl::pausingScene(), c.scene);
    EXPECT_EQ(game.host().scenes().loadedSceneNames(),
              (std::vector<std::string>{"ScenarioScene", toString(c.scene)}));
    // Order matters here: the timer goes off before the effects stop.
    EXPECT_EQ(calls, (std::vector<std::string>{"timer off", "stop effects"}));

    ASSERT_NE(SceneControl::getActiveSceneCanvas(), nullptr);
    EXPECT_EQ(SceneControl::getActiveSceneCanvas()->name(), c.activeCanvas);
    // Compares addresses, so the message must hang under this very canvas and not under one of the
    // same name.
    EXPECT_EQ(MessageControl::dialogBoxElement()->parent(), &element(c.mainCanvas));
    EXPECT_EQ(MessageControl::toastElement()->parent(), &element(c.mainCanvas));

    // The toast is drawn by the opened scene's camera; the main camera must not get the layer as
    // well.
    MessageControl::showToastMessage("Тост");
    EXPECT_TRUE(camera(c.camera).hasLayer("MessageLayer"));
    EXPECT_FALSE(camera("Main Camera").hasLayer("MessageLayer"));
    EXPECT_TRUE(errors().empty());
}

// Returning unloads the open scene whichever it was, switches the main camera back on and
// rebuilds the messages in the main canvas.
TEST_P(SceneSwitchTest, ReturningUnloadsTheSceneAndRebuildsTheMainMessages) {
    const SceneCase& c = GetParam();
    open(c.scene);
    element("Main Camera").setActive(false);  // as the reader does when it starts
    // Forgets the two calls made by opening, so that the list checked below holds those of the
    // return alone.
    calls.clear();
    SceneControl::resumeMainScene();
    game.frames(1);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_TRUE(game.isActive("Main Camera"));
    EXPECT_EQ(game.host().scenes().loadedSceneNames(), std::vector<std::string>{"ScenarioScene"});
    EXPECT_EQ(calls, (std::vector<std::string>{"timer on", "start effects"}));
    EXPECT_EQ(MessageControl::dialogBoxElement()->parent(), &element("CanvasMain"));
    EXPECT_EQ(SceneControl::getActiveSceneCanvas()->name(), "CanvasMain");
    MessageControl::showDialog("Снова дома", "Главный экран", [] {});
    EXPECT_TRUE(game.isActive("CanvasMain/CanvasDialogBox"));
}

// The camera and canvas names are those of the scenes' own layouts, so renaming an element there
// means changing its row here.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneSwitchTest,
    ::testing::Values(
        SceneCase{TScenes::QuestScene, "Quest Camera", "CanvasMiniQuest", "CanvasMiniQuest"},
        SceneCase{TScenes::ShopScene, "ShopCamera", "Shop", "Shop"},
        SceneCase{TScenes::RatingScene, "ScoreCamera", "CanvasRating", "CanvasRating"},
        SceneCase{TScenes::StartQuestScene, "StartQuestCamera", "StartQuestCanvas", "CanvasMain"}),
    [](const ::testing::TestParamInfo<SceneCase>& param) { return toString(param.param.scene); });

TEST_F(UiSceneTest, TheMainSceneAloneIsThePausingScene) {
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_EQ(SceneControl::getActiveSceneCanvas()->name(), "CanvasMain");
    EXPECT_EQ(MessageControl::dialogBoxElement()->parent(), &element("CanvasMain"));
    EXPECT_FALSE(game.isActive("CanvasDialogBox")) << "built hidden";
    EXPECT_FALSE(game.isActive("CanvasMessage"));
    // Returning with nothing open keeps the main scene.
    SceneControl::resumeMainScene();
    EXPECT_TRUE(game.host().scenes().isLoaded("ScenarioScene"));
}

// Nothing stops a second scene from opening over the first; returning closes only the last.
TEST_F(UiSceneTest, ReturningFromTwoOpenScenesUnloadsOnlyTheLast) {
    open(TScenes::ShopScene);
    open(TScenes::RatingScene);
    SceneControl::resumeMainScene();
    // No frame has run since the return, so the scene is already out of the list when
    // resumeMainScene() comes back.
    EXPECT_EQ(game.host().scenes().loadedSceneNames(),
              (std::vector<std::string>{"ScenarioScene", "ShopScene"}));
}

// A switched-off canvas counts as missing. The result is null either way; the flag decides whether
// a report is written.
TEST_F(UiSceneTest, AMissingActiveCanvasIsReportedUnlessIgnored) {
    open(TScenes::ShopScene);
    element("Shop").setActive(false);
    EXPECT_EQ(SceneControl::getActiveSceneCanvas(true), nullptr);
    EXPECT_TRUE(reports().reports().empty());
    EXPECT_EQ(SceneControl::getActiveSceneCanvas(), nullptr);
    // Exactly one report: the first call with true wrote none and the second wrote one.
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Not found main scene object, with pausing scene: ShopScene");
}

// The main scene holds the main camera, so unloading it takes the camera away. The failure has to
// come before the new scene is loaded, or ShopScene would be left open by a call that threw.
TEST_F(UiSceneTest, WithoutTheMainCameraScenesDoNotOpen) {
    game.host().scenes().unloadScene("ScenarioScene");
    try {
        SceneControl::pauseGameWithScene(TScenes::ShopScene);
        // Reached when nothing was thrown; without it the test would pass on a call that wrongly
        // succeeds.
        ADD_FAILURE() << "opened without a main camera";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Object is null, message: Main camera object not found!");
    }
    EXPECT_FALSE(game.host().scenes().isLoaded("ShopScene"));
}

// The two failures come at different stages. An unknown scene is refused before the present
// messages are touched, while a missing camera is noticed once they are gone, which leaves no
// dialog box at all.
TEST_F(UiSceneTest, RebuildingFailsForAnUnknownSceneOrAMissingCamera) {
    try {
        // The message must carry the bare number, as 7 has no name to print.
        MessageControl::instantiateForNewScene(static_cast<TScenes>(7));
        ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Undefined scene name: TScenes(7)");
    }
    ASSERT_NE(MessageControl::dialogBoxElement(), nullptr) << "an unknown scene changes nothing";

    game.load("ShopScene");
    // An inactive camera is treated like an absent one.
    element("ShopCamera").setActive(false);
    try {
        MessageControl::instantiateForNewScene(TScenes::ShopScene);
        ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Not found camera with name: ShopCamera");
    }
    EXPECT_EQ(MessageControl::dialogBoxElement(), nullptr);
    // With no dialog box built, showing one must not throw; it ends as a single error report.
    MessageControl::showDialog("Т", "Т", [] {});
    ASSERT_EQ(reports().reports().size(), 1U) << "messages cannot be shown in that scene";
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "No dialog box is built for the open scene");
}

// Names survive the trip to text and back and are matched with case, so "questscene" finds
// nothing.
TEST_F(UiSceneTest, ScenesAreNamedByTheirMembers) {
    for (const TScenes scene : {TScenes::QuestScene, TScenes::ScenarioScene, TScenes::ShopScene,
                                TScenes::RatingScene, TScenes::StartQuestScene}) {
        EXPECT_EQ(scenesFromString(toString(scene)), scene);
    }
    // Pins the number behind the name: a member inserted ahead of it would shift the value and
    // fail here.
    EXPECT_EQ(static_cast<int>(TScenes::StartQuestScene), 4);
    EXPECT_EQ(scenesFromString("questscene"), std::nullopt);
    EXPECT_EQ(toString(DialogBoxImageEnum::BOOKMARK), "BOOKMARK");
    EXPECT_EQ(dialogBoxImageFromString("EYE"), DialogBoxImageEnum::EYE);
    EXPECT_EQ(static_cast<int>(DialogBoxImageEnum::EYE), 5);
}

}  // namespace
}  // namespace inkvale::test
