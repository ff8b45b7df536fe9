/*
 * Plays the same three messages in the main scene and in each scene opened over it, to show that
 * they are rebuilt in whichever canvas is current. The play lambda does one round; the loop opens
 * a scene, plays there, returns and plays in the main scene again, which catches messages left
 * behind in the closed scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiSceneTest.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

// A player's round through the game's scenes: in each one a dialog, a message box and a
// toast appear in that scene's canvas, are answered by tapping their buttons, and go.
TEST_F(UiSceneTest, ADialogAMessageBoxAndAToastInEveryScene) {
    std::vector<std::string> answers;
    // Each round adds two answers, one from the dialog and one from the message box; the toast
    // adds none.
    const auto play = [&](TScenes scene) {
        SCOPED_TRACE(toString(scene));
        const std::string canvas(MessageControl::mainCanvasName(scene));
        MessageControl::showDialog("Вопрос", "Продолжить?", [&] { answers.emplace_back("да"); });
        game.frames(1);
        EXPECT_TRUE(game.isActive(canvas + "/CanvasDialogBox"));
        game.tapText("Да");
        EXPECT_FALSE(game.isActive(canvas + "/CanvasDialogBox"));

        MessageControl::showMessageBox("Сообщение", "Готово", [&] { answers.emplace_back("ok"); });
        game.frames(1);
        EXPECT_TRUE(
            game.shows(canvas + "/CanvasDialogBox/Panel/Panel/PanelTitle/Text", "Сообщение"));
        game.tapText("Ok");
        EXPECT_FALSE(game.isActive(canvas + "/CanvasDialogBox"));

        MessageControl::showToastMessage("Тост");
        game.frames(1);
        EXPECT_TRUE(game.isActive(canvas + "/CanvasMessage"));
        // Four letters: 0.5 + 0.16 s of hold, 1.5 s of fade and 0.1 s to spare.
        game.wait(0.5 + 0.04 * 4 + 1.5 + 0.1);
        EXPECT_FALSE(game.isActive(canvas + "/CanvasMessage"));
    };

    play(TScenes::ScenarioScene);
    for (const TScenes scene : {TScenes::QuestScene, TScenes::ShopScene, TScenes::RatingScene,
                                TScenes::StartQuestScene}) {
        open(scene);
        play(scene);
        SceneControl::resumeMainScene();
        game.frames(1);
        play(TScenes::ScenarioScene);
    }
    // One round at the start and two for each of the four scenes make 9 rounds of two answers.
    EXPECT_EQ(answers.size(), 18U);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace inkvale::test
