/*
 * Draws each chosen moment of the reader twice, first with blending for every quad and then with
 * opaque copies allowed, and compares the two pictures. The renderer's count of opaque quads shows
 * that each drawing really took the intended path. The moments cover the story, the settings panel
 * and a dialog in all three styles, and finally the main scene.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "reader/ReaderStyle.h"

// The renderer copies opaque sprites and fills without blending. Every frame of the reader
// and the main scene below it must come out pixel for pixel as when every quad was blended.

namespace inkvale::test {
namespace {

class ReaderFramesTest : public ReaderForksTest {
public:
    // Runs before the members are destroyed, so the game's loop, which belongs to the base
    // fixture, lets go of the capture while it still exists.
    ~ReaderFramesTest() override { capture.detach(); }

protected:
    ReaderFramesTest() : capture(game.host().scenes(), metrics, decoder) {
        capture.attach(game.host().loop());
    }

    // Draws without advancing the game, so two calls in a row show the same moment. The opaque
    // count is kept in lastOpaqueQuads for the caller and is overwritten by the next call.
    std::vector<std::uint32_t> frame(bool opaqueCopies) {
        SceneRenderer& renderer = capture.renderer();
        renderer.setOpaqueCopies(opaqueCopies);
        capture.render();
        lastOpaqueQuads = renderer.batch().opaqueQuads();
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(capture.width()) *
                       static_cast<std::size_t>(capture.height()));
        // Row by row, so pixel (x, y) lands at index y * width + x, which expectSameFrames relies
        // on to name a position.
        for (int y = 0; y < capture.height(); ++y) {
            for (int x = 0; x < capture.width(); ++x) {
                pixels.push_back(capture.pixel(x, y));
            }
        }
        return pixels;
    }

    void expectSameFrames(const std::string& moment) {
        SCOPED_TRACE(moment);
        const std::vector<std::uint32_t> blended = frame(false);
        EXPECT_EQ(lastOpaqueQuads, 0) << "the old way blends every quad";
        const std::vector<std::uint32_t> copied = frame(true);
        EXPECT_GT(lastOpaqueQuads, 0) << "nothing on the screen was copied without blending";
        ASSERT_EQ(blended.size(), copied.size());
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < blended.size(); ++i) {
            if (blended[i] != copied[i]) {
                // Keeps the index of the first difference only; later ones just raise the count.
                first = differing == 0 ? i : first;
                ++differing;
            }
        }
        const auto width = static_cast<std::size_t>(capture.width());
        // Turns the index back into a position: with a width of 100, index 250 is x 50, y 2. The
        // switch to hex comes after both, so only the pixel values are printed in it.
        EXPECT_EQ(differing, 0U) << "first at " << first % width << "," << first / width << std::hex
                                 << ": blended 0x" << blended[first] << ", copied 0x"
                                 << copied[first];
    }

    // Declared before capture because members are built in this order and the capture is
    // constructed with it.
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
    int lastOpaqueQuads = 0;
};

TEST_F(ReaderFramesTest, CopyingOpaqueQuadsDrawsTheSamePictureAsBlendingThemInEveryStyle) {
    for (const int style :
         {ReaderStyle::DEFAULT_STYLE, ReaderStyle::NIGHT_STYLE, ReaderStyle::DAY_STYLE}) {
        const std::string name = ReaderStyle::byNumber(style).name.data();
        PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, style);
        // Three steps but two answers: the last step is the one on screen and has not been
        // answered yet.
        resume("test1", "0,1,2", "1,2", {{"Спички", 5}, {"Вахтенный журнал", 1}});
        game.wait(1.0);
        expectSameFrames(name + " story with its answers");

        showSettings();
        expectSameFrames(name + " settings panel");

        game.tap("BackToMenuButton");
        game.frames(2);
        expectSameFrames(name + " back-to-menu dialog");
        // Cancels the dialog, then ends the run as paused, so the next style is read by a newly
        // opened reader.
        game.tapText("Отмена");
        reader().endQuest(QuestEndState::PAUSED);
        game.frames(1);
    }
    game.wait(1.0);
    expectSameFrames("the main scene after the reader");
}

}  // namespace
}  // namespace inkvale::test
