/*
 * Draws the sign-in sheet in software and checks its look by pixel brightness and its layout by
 * rectangles. The fixture loads the scene, attaches the capture to the game's loop and puts a
 * LocalCloudService on the same loop and scenes. The test signs in to raise the sheet, runs
 * frames, and calls shoot() before reading pixels, since that is what renders the state being
 * checked.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CloudContent.h"
#include "HeadlessGame.h"
#include "platform/cloud/CloudBehaviours.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

// Plain mean of red, green and blue with alpha ignored: 0xFF804020 gives (128 + 64 + 32) / 3 = 74.
int brightness(std::uint32_t argb) {
    return static_cast<int>(((argb >> 16U) & 0xFFU) + ((argb >> 8U) & 0xFFU) + (argb & 0xFFU)) / 3;
}

// The sign-in sheet drawn by the real renderer and fonts at the reference size over the
// stand-in game screen; the frames go to cloud-frames/ in the build folder for a look.
class CloudSheetRenderTest : public ::testing::Test {
public:
    // The service goes first, then the capture lets go of the loop, both while the game they refer
    // to still exists.
    ~CloudSheetRenderTest() override {
        cloud.reset();
        capture.detach();
    }
    CloudSheetRenderTest(const CloudSheetRenderTest&) = delete;
    CloudSheetRenderTest& operator=(const CloudSheetRenderTest&) = delete;

protected:
    CloudSheetRenderTest() : game(content.root()), capture(game.host().scenes(), metrics, decoder) {
        registerCloudBehaviours(game.host().behaviours());
        game.load("CloudGame");
        game.host().useFontMetrics(metrics);
        capture.attach(game.host().loop());
        cloud = std::make_unique<LocalCloudService>(game.host().loop(), game.host().scenes(),
                                                    cloudFolder.root());
    }

    // Canvas point (y up) to the frame's pixel (y down).
    [[nodiscard]] int brightnessAt(float x, float y) const {
        // The frame is 1920 rows high: canvas y 0 is row 1919, and y 1800 is row 119, near the
        // top.
        return brightness(capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y)));
    }
    void shoot(const std::string& name) {
        capture.render();
        capture.capture(std::filesystem::path("cloud-frames") / (name + ".png"));
        // A second capture draws the same scenes at 540 by 960. It only writes a picture; the
        // brightness checks read the large one.
        SoftwareFrameCapture small(game.host().scenes(), metrics, decoder, 540, 960);
        small.capture(std::filesystem::path("cloud-frames") / (name + "-540.png"));
    }
    [[nodiscard]] Rect rectOf(std::string_view path) const {
        return game.host().require(path).rect();
    }

    // Members are built in this order: the game needs the content folder, and the capture needs
    // the game, metrics and decoder.
    CloudContent content;
    TempContentFolder cloudFolder;
    HeadlessGame game;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
    std::unique_ptr<LocalCloudService> cloud;
};

TEST_F(CloudSheetRenderTest, TheSheetIsPaperOverAShadedGameWithAFieldAndTwoAnswers) {
    cloud->signIn();
    game.frames(2);
    shoot("sign-in-sheet");
    game.type("Ольга");
    game.frames(1);
    shoot("sign-in-sheet-typed");
    EXPECT_LT(brightnessAt(540, 1800), 200) << "the shade darkens the game above the sheet";
    const Rect sheet = rectOf("CanvasGame/SignInSheet/Sheet");
    EXPECT_GT(brightnessAt(sheet.x + 40, sheet.y + sheet.height / 2), 200) << "the sheet is paper";
    const Rect field = rectOf("CanvasGame/SignInSheet/Sheet/NameField");
    const Rect cancel = rectOf("CanvasGame/SignInSheet/Sheet/Buttons/ButtonCancel");
    const Rect signIn = rectOf("CanvasGame/SignInSheet/Sheet/Buttons/ButtonSignIn");
    EXPECT_LE(cancel.x + cancel.width, signIn.x) << "cancel, then sign in, side by side";
    EXPECT_GE(signIn.height, 120.0F) << "a touch target tall enough";
    EXPECT_GE(field.height, 120.0F) << "a field tall enough to tap";
    // Canvas y grows upwards, so the field's lower edge must lie past the buttons' upper edge.
    EXPECT_GT(field.y, signIn.y + signIn.height) << "the field above the answers";
    EXPECT_LT(brightnessAt(signIn.x + 20, signIn.y + signIn.height / 2), 140)
        << "sign in is ink-brown";
    // The typed name is drawn in ink on the field's light paper, from its left side.
    int darkest = 255;
    // Samples every second pixel, starting inside the field so that its edges do not count as ink.
    // The minimum starts at the brightest value, and one dark sample is enough to pass.
    for (float x = field.x + 24; x < field.x + 300; x += 2) {
        for (float y = field.y + 30; y < field.y + field.height - 30; y += 2) {
            darkest = std::min(darkest, brightnessAt(x, y));
        }
    }
    EXPECT_LT(darkest, 100) << "the name shows in the field";
}

}  // namespace
}  // namespace inkvale::test
