/*
 * Drives the loading overlay through its static calls and inspects the element tree and the error
 * reports they leave. An overlay is added to the active canvas of the open scene, a new one
 * replaces the last, and it goes away by hide() or with its scene. Failures are expected as
 * reports, not as exceptions, so the tests count reports as well as overlays.
 */
#include <gtest/gtest.h>

#include "UiSceneTest.h"
#include "platform/elements/Text.h"
#include "ui/LoadingScreen.h"
#include "ui/SceneControl.h"

namespace inkvale::test {
namespace {

class LoadingScreenTest : public UiSceneTest {
protected:
    // Looks at direct children of the canvas and skips those already destroyed, so the result is
    // the number of live overlays with that name. instance() alone could not reveal a second one
    // left behind.
    [[nodiscard]] std::size_t overlaysIn(std::string_view canvas, std::string_view name) const {
        std::size_t count = 0;
        element(canvas).forEachChild([&](const Element& child) {
            if (child.name() == name && !child.isDestroyed()) {
                ++count;
            }
        });
        return count;
    }
};

TEST_F(LoadingScreenTest, TheSeeThroughOverlayCarriesTitleAndDescription) {
    LoadingScreen::showWithBlur("Загрузка Квеста", "(Тени над долиной)");
    game.frames(1);
    ASSERT_NE(LoadingScreen::instance(), nullptr);
    EXPECT_EQ(LoadingScreen::instance()->parent(), &element("CanvasMain"));
    EXPECT_TRUE(game.shows("titleText", "Загрузка Квеста"));
    EXPECT_TRUE(game.shows("descrText", "(Тени над долиной)"));
    const Rect& overlay = LoadingScreen::instance()->rect();
    EXPECT_FLOAT_EQ(overlay.width, 1080.0F) << "stretched over the canvas";
    EXPECT_FLOAT_EQ(overlay.height, 1920.0F);

    LoadingScreen::setTitleText("Вход");
    LoadingScreen::setDescrText("Подождите");
    EXPECT_TRUE(game.shows("titleText", "Вход"));
    EXPECT_TRUE(game.shows("descrText", "Подождите"));

    LoadingScreen::hide();
    game.frames(1);
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
    EXPECT_EQ(overlaysIn("CanvasMain", "LoadingTransparentScreen"), 0U);
    EXPECT_TRUE(errors().empty());
}

TEST_F(LoadingScreenTest, ShowingTwiceLeavesOneOverlay) {
    LoadingScreen::showWithPicture();
    LoadingScreen::showWithPicture();
    game.frames(1);
    EXPECT_EQ(overlaysIn("CanvasMain", "LoadingScreen"), 1U);
    // The two kinds of overlay have different names, so both are counted: showing one kind must
    // also remove the other.
    LoadingScreen::showWithBlur("А", "Б");
    game.frames(1);
    EXPECT_EQ(overlaysIn("CanvasMain", "LoadingScreen"), 0U);
    EXPECT_EQ(overlaysIn("CanvasMain", "LoadingTransparentScreen"), 1U);
}

TEST_F(LoadingScreenTest, TheOverlayGoesOnTheActiveCanvasOfTheOpenScene) {
    open(TScenes::ShopScene);
    LoadingScreen::showWithPicture();
    EXPECT_EQ(LoadingScreen::instance()->parent(), &element("Shop"));
    // The overlay hangs on the shop's canvas and is destroyed along with it. instance() must then
    // be null and not point at the dead element, since hide() and setTitleText() below still run
    // and have to do nothing.
    SceneControl::resumeMainScene();
    game.frames(1);
    EXPECT_EQ(LoadingScreen::instance(), nullptr) << "gone with its scene";
    LoadingScreen::hide();
    LoadingScreen::setTitleText("Ничего");
    EXPECT_TRUE(errors().empty());
}

TEST_F(LoadingScreenTest, TextsWithoutAnOverlayDoNothingAndLogNothing) {
    LoadingScreen::setTitleText("Заголовок");
    LoadingScreen::setDescrText("Описание");
    LoadingScreen::hide();
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(reports().reports().empty());
}

TEST_F(LoadingScreenTest, TheOpaqueOverlayHasNoTextsToSet) {
    LoadingScreen::showWithPicture();
    // An overlay exists here but has no titleText element, so unlike the case with no overlay this
    // is reported. The message holds the text that could not be set, followed directly by the name
    // of the element.
    LoadingScreen::setTitleText("Заголовок");
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Error during setting text Заголовокobject titleText");
    EXPECT_NE(LoadingScreen::instance(), nullptr) << "the overlay stays";
}

TEST_F(LoadingScreenTest, FailuresAreLoggedAndNothingIsShown) {
    LoadingScreen::show("Prefabs/NoSuchScreen");
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"), "Error loading screen showing. ");
    // The general message does not say which prefab failed; the path has to be found in
    // error_message.
    EXPECT_NE(reports().reports()[0].parameters.at("error_message").find("Prefabs/NoSuchScreen"),
              std::string::npos);

    // Cleared so that the count of one below belongs to the second failure alone.
    reports().clear();
    // With its canvas inactive the scene has nowhere to put the overlay, and the report names the
    // scene that was open.
    element("CanvasMain").setActive(false);
    LoadingScreen::showWithPicture();
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "Not found main scene object, with pausing scene: ScenarioScene");
}

}  // namespace
}  // namespace inkvale::test
