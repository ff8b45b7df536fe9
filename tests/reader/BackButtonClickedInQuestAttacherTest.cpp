#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReaderSettingsTest.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/scenes/Scene.h"
#include "reader/BackButtonClickedInQuestAttacher.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

constexpr std::string_view BOX = "CanvasMiniQuest/CanvasDialogBox";

class BackButtonClickedInQuestAttacherTest : public ReaderSettingsTest {
protected:
    [[nodiscard]] bool dialogShown() const { return game.isActive(BOX); }
};

// While the reader is the open scene the button asks first; yes pauses the run.
TEST_F(BackButtonClickedInQuestAttacherTest, TheDialogOffersToPauseTheRun) {
    openReader();
    game.tap("BackToMenuButton");
    ASSERT_TRUE(dialogShown());
    const std::string box(BOX);
    EXPECT_TRUE(game.shows(box + "/Panel/Panel/PanelTitle/Text", "В меню"));
    EXPECT_TRUE(game.shows(box + "/Panel/Panel/PanelText/Text",
                           "Вы уверены что хотите вернуться в меню и продолжить этот квест "
                           "позже?\n<color=#00000085>(Прогресс квеста сохранится. Для "
                           "продолжения чернила не потребуются)</color>"));
    EXPECT_TRUE(game.shows(box + "/Panel/Panel/PanelButtons/ButtonYes/Text", "Да"));
    EXPECT_TRUE(game.shows(box + "/Panel/Panel/PanelButtons/ButtonNo/Text", "Отмена"));
    EXPECT_FALSE(game.isActive(box + "/Panel/Panel/PanelButtons/ButtonYes/Image"));
    EXPECT_TRUE(game.animatorFlag("CanvasSettings", "isShowing"));
    EXPECT_TRUE(reader().endings.empty());

    game.tapText("Да");
    EXPECT_THAT(reader().endings, ElementsAre(QuestEndState::PAUSED));
}

TEST_F(BackButtonClickedInQuestAttacherTest, NoKeepsTheRunGoing) {
    openReader();
    game.tap("BackToMenuButton");
    game.tapText("Отмена");
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(reader().endings.empty());
}

// Until the main screen answers the back key, the reader's button does: the same dialog,
// and nothing once the reader has closed.
TEST_F(BackButtonClickedInQuestAttacherTest, TheBackKeyAsksTheSameQuestionWhileTheReaderIsLoaded) {
    openReader();
    EXPECT_TRUE(game.back());
    ASSERT_TRUE(dialogShown());
    EXPECT_TRUE(game.shows(std::string(BOX) + "/Panel/Panel/PanelTitle/Text", "В меню"));
    game.tapText("Да");
    EXPECT_THAT(reader().endings, ElementsAre(QuestEndState::PAUSED));

    game.host().scenes().unloadScene("QuestScene");
    game.frames(1);
    EXPECT_FALSE(game.back()) << "no reader, nobody answers";
}

// Loaded but not the open scene (another scene is recorded over the main one): no dialog,
// but the settings flag is still set.
TEST_F(BackButtonClickedInQuestAttacherTest, NoDialogWhenTheReaderIsNotTheOpenScene) {
    game.load("QuestScene");
    ASSERT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    BackButtonClickedInQuestAttacher::buttonBackClickedAction();
    EXPECT_FALSE(game.isActive(BOX));
    EXPECT_TRUE(game.animatorFlag("CanvasSettings", "isShowing"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(BackButtonClickedInQuestAttacherTest, AMissingSettingsPanelIsReported) {
    openReader([](Scene& scene) { scene.findIncludingInactive("CanvasSettings")->destroy(); });
    BackButtonClickedInQuestAttacher::buttonBackClickedAction();
    EXPECT_TRUE(dialogShown());
    EXPECT_THAT(reportedMessages(),
                Contains("Problem during updating animator state to true for quest settings"));
}

// Attached to an element without a button, the component reports it by the element's name.
TEST_F(BackButtonClickedInQuestAttacherTest, AnElementWithoutAButtonIsReported) {
    openReader(
        [](Scene& scene) { scene.findIncludingInactive("BackToMenuButton")->remove<Button>(); });
    EXPECT_THAT(reportedMessages(),
                Contains("Failed attach MIGHT click sound to object BackToMenuButton"));
}

}  // namespace
}  // namespace inkvale::test
