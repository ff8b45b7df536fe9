/*
 * Plays one scene through a headless host: the tests tap, type and wait, then read labels, active
 * flags, animator flags and redraw state back. The fixture registers the behaviours, installs the
 * font metrics and attaches the capture before it loads the scene, then lets half a second pass.
 * Each test therefore starts from its own freshly loaded scene.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/Text.h"
#include "platform/engine/EngineHost.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "showcase/ShowcaseActions.h"
#include "showcase/ShowcaseBehaviours.h"

namespace inkvale::test {
namespace {

// The shipped showcase scene, played headless with the real fonts.
class ShowcaseTest : public ::testing::Test {
public:
    ShowcaseTest() {
        ShowcaseBehaviours::registerAll(host.behaviours());
        host.useFontMetrics(metrics);
        capture.attach(host.loop());
        host.loadScene("Showcase");
        host.wait(0.5);
    }
    // Runs before the members are destroyed, so the host and its loop still exist when the capture
    // lets go.
    ~ShowcaseTest() override { capture.detach(); }
    ShowcaseTest(const ShowcaseTest&) = delete;
    ShowcaseTest& operator=(const ShowcaseTest&) = delete;

protected:
    // Read from the laid-out text, so the test follows the page count instead of fixing it.
    int pageCount() { return host.require("PageText").get<Text>()->pageCount; }

    // Members are built from the top down: the capture takes the host's scenes, the metrics and
    // the decoder, so it has to stay below them.
    Process process;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    EngineHost host{std::filesystem::path(INKVALE_CONTENT_DIR)};
    SoftwareFrameCapture capture{host.scenes(), metrics, decoder};
};

TEST_F(ShowcaseTest, TheStoryTurnsPagesToTheLastAndBack) {
    const int pages = pageCount();
    // With a single page the loop below would not run, and the step back would expect page 0.
    ASSERT_GE(pages, 2);
    const std::string of = " из " + std::to_string(pages);
    EXPECT_EQ(host.text("PageLabel"), "Страница 1" + of);
    EXPECT_FALSE(host.isInteractable("PrevButton"));
    // Page 1 is checked above, so three pages mean two taps, ending on page 3; the step back then
    // shows page 2.
    for (int page = 2; page <= pages; ++page) {
        host.tapText("Далее");
        EXPECT_EQ(host.text("PageLabel"), "Страница " + std::to_string(page) + of);
    }
    EXPECT_FALSE(host.isInteractable("NextButton"));
    host.tapText("Назад");
    EXPECT_EQ(host.text("PageLabel"), "Страница " + std::to_string(pages - 1) + of);
    EXPECT_TRUE(host.isInteractable("NextButton"));
}

TEST_F(ShowcaseTest, TheDialogGreetsTheTypedNameAndClosesByButtonOrBackKey) {
    EXPECT_FALSE(host.isActive("Dialog"));
    host.tap("NameField");
    host.type("Яна");
    EXPECT_EQ(host.text("NameField"), "Яна");
    host.tap("OpenButton");
    EXPECT_TRUE(host.isActive("Dialog"));
    EXPECT_TRUE(host.animatorFlag("DialogPanel", "isShowing"));
    EXPECT_EQ(host.text("Greeting"), "Добро пожаловать, Яна! Перо и чернила ждут вас у входа.");
    host.wait(0.5);
    host.tap("CloseButton");
    EXPECT_FALSE(host.animatorFlag("DialogPanel", "isShowing"));
    // Still shown while its transition plays out, then hidden.
    EXPECT_TRUE(host.isActive("Dialog"));
    host.wait(ShowcaseActions::CLOSE_SECONDS + 0.05);
    EXPECT_FALSE(host.isActive("Dialog"));

    host.tap("OpenButton");
    host.wait(0.5);
    // True because the open dialog takes the back key; once it is hidden, the same call returns
    // false.
    EXPECT_TRUE(host.back());
    host.wait(ShowcaseActions::CLOSE_SECONDS + 0.05);
    EXPECT_FALSE(host.isActive("Dialog"));
    EXPECT_FALSE(host.back());
}

TEST_F(ShowcaseTest, ControlsReportTheirStateAndTheInkPotSettles) {
    EXPECT_EQ(host.text("VolumeLabel"), "Громкость: 40%");
    host.tap("MusicToggle");
    EXPECT_EQ(host.text("MusicLabel"), "Музыка: включена");

    SceneRenderer& renderer = capture.renderer();
    // Drawing first settles what loading and the toggle changed, so a redraw wanted after the next
    // frame could only come from that frame.
    capture.render();
    host.frames(1);
    EXPECT_FALSE(renderer.needsRedraw());
    host.tap("InkPot");
    EXPECT_TRUE(host.require("InkPot").get<ParticleEmitter>()->isEmitting());
    host.frames(1);
    EXPECT_TRUE(renderer.needsRedraw());
    // Once the sparkle is over and the last spark has faded, the screen is still.
    host.wait(ShowcaseActions::SPARKLE_SECONDS + 2.0);
    capture.render();
    host.frames(1);
    EXPECT_FALSE(renderer.needsRedraw());
}

}  // namespace
}  // namespace inkvale::test
