/*
 * Draws the purchase confirmation sheet and judges it by pixel brightness and by the rectangles of
 * its parts. The fixture loads a scene from a temporary content folder, hooks a software frame
 * capture to the game loop and starts a SandboxStore over the same loop and scenes. The test asks
 * for a purchase, lets frames run, and calls shoot() before it samples any pixel, since the
 * samples come from the frame that was captured.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "StoreContent.h"
#include "platform/DiskContentFiles.h"
#include "platform/MemoryDataFolder.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/purchases/StoreBehaviours.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"

namespace inkvale::test {
namespace {

// Plain average of red, green and blue from 0 to 255, with alpha ignored: 0xFF804020 gives (128 +
// 64 + 32) / 3 = 74.
int brightness(std::uint32_t argb) {
    return static_cast<int>(((argb >> 16U) & 0xFFU) + ((argb >> 8U) & 0xFFU) + (argb & 0xFFU)) / 3;
}

// The store's sheet drawn by the real renderer and fonts at the reference size over the
// stand-in game screen; the frames go to store-frames/ in the build folder for a look.
class StoreSheetRenderTest : public ::testing::Test {
public:
    // Undoes the constructor in reverse: the store goes while its loop and scenes still exist,
    // then the capture lets go of the loop.
    ~StoreSheetRenderTest() override {
        store.reset();
        capture.detach();
    }
    StoreSheetRenderTest(const StoreSheetRenderTest&) = delete;
    StoreSheetRenderTest& operator=(const StoreSheetRenderTest&) = delete;

protected:
    StoreSheetRenderTest()
        : game(content.root()),
          files(content.root()),
          capture(game.host().scenes(), metrics, decoder) {
        registerStoreBehaviours(game.host().behaviours());
        game.load("StoreGame");
        game.host().useFontMetrics(metrics);
        capture.attach(game.host().loop());
        // The store is created last, over the loaded scene, and initialized before a test can ask
        // for a purchase.
        store = std::make_unique<SandboxStore>(files, dataFolder, game.host().loop(),
                                               game.host().scenes());
        store->initialize();
    }

    // Canvas point (y up) to the frame's pixel (y down).
    [[nodiscard]] int brightnessAt(float x, float y) const {
        // The frame has 1920 rows, so canvas y 0 is row 1919 and y 1800 is row 119, near the top.
        // Fractions are cut off.
        return brightness(capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y)));
    }
    void shoot(const std::string& name) {
        capture.render();
        capture.capture(std::filesystem::path("store-frames") / (name + ".png"));
        // The second picture is drawn at half size for viewing only; brightnessAt() reads the
        // full-size capture.
        SoftwareFrameCapture small(game.host().scenes(), metrics, decoder, 540, 960);
        small.capture(std::filesystem::path("store-frames") / (name + "-540.png"));
    }
    [[nodiscard]] Rect rectOf(std::string_view path) const {
        return game.host().require(path).rect();
    }

    // Order matters: content comes first because game and files open its root, and capture follows
    // the game, metrics and decoder it is built from.
    StoreContent content;
    MemoryDataFolder dataFolder;
    HeadlessGame game;
    DiskContentFiles files;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
    std::unique_ptr<SandboxStore> store;
};

TEST_F(StoreSheetRenderTest, TheSheetIsPaperOverAShadedGameWithTwoAnswers) {
    store->purchase("big_bundle");
    game.frames(2);
    shoot("confirm-sheet");
    EXPECT_LT(brightnessAt(540, 1800), 200) << "the shade darkens the game above the sheet";
    const Rect sheet = rectOf("CanvasGame/ConfirmSheet/Sheet");
    EXPECT_GT(brightnessAt(sheet.x + 40, sheet.y + sheet.height / 2), 200) << "the sheet is paper";
    const Rect cancel = rectOf("CanvasGame/ConfirmSheet/Sheet/Buttons/ButtonCancel");
    const Rect confirm = rectOf("CanvasGame/ConfirmSheet/Sheet/Buttons/ButtonConfirm");
    EXPECT_LE(cancel.x + cancel.width, confirm.x) << "cancel, then buy, side by side";
    EXPECT_GE(confirm.height, 120.0F) << "a touch target tall enough";
    EXPECT_LT(brightnessAt(confirm.x + 20, confirm.y + confirm.height / 2), 140)
        << "buy is ink-brown";
    const Rect price = rectOf("CanvasGame/ConfirmSheet/Sheet/PriceRow/Price");
    // With y pointing up, price.y is the lower edge of the price, and it must lie above the
    // button's upper edge.
    EXPECT_GT(price.y, confirm.y + confirm.height) << "the price above the answers";
}

}  // namespace
}  // namespace inkvale::test
