/*
 * Draws the house ads in a headless game and checks them by the brightness of single pixels and by
 * the rectangles of their parts. The fixture loads a scene, gives the game real font metrics,
 * attaches the frame capture to its loop and sets up the ads with a store that has an offer for
 * any product. A test then shows an ad, lets the game run, takes the pictures and only after that
 * reads pixels and layout.
 */
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "platform/ads/AdsBehaviours.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/ads/PromotionStore.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"

namespace inkvale::test {
namespace {

// The plain mean of red, green and blue, from 0 for black to 255 for white, with alpha ignored.
// 0xFF804020 gives (128 + 64 + 32) / 3 = 74, as the integer division drops the fraction.
int brightness(std::uint32_t argb) {
    return static_cast<int>(((argb >> 16U) & 0xFFU) + ((argb >> 8U) & 0xFFU) + (argb & 0xFFU)) / 3;
}

class OneOffer final : public PromotionStore {
public:
    // Repeats the id it was asked for, so the card has something to show whichever product the ads
    // pick.
    [[nodiscard]] std::optional<PromotionOffer> offer(std::string_view productId) const override {
        return PromotionOffer{std::string(productId), "Флакон эссенции",
                              "1500 капель эссенции для новых глав", "1 490,00 RUB"};
    }
    // Never calls done, so a purchase would stay unfinished; the tests only look at the card and
    // press nothing.
    void buy(std::string_view /*productId*/, Done /*done*/) override {}
};

// The house ads drawn by the real renderer and fonts at the reference size; the frames go
// to ads-frames/ in the build folder for a look.
class AdsRenderTest : public ::testing::Test {
public:
    // Detaches while the game and its loop still exist, as the members are destroyed only after
    // this body.
    ~AdsRenderTest() override { capture.detach(); }
    AdsRenderTest(const AdsRenderTest&) = delete;
    AdsRenderTest& operator=(const AdsRenderTest&) = delete;

protected:
    AdsRenderTest() : capture(game.host().scenes(), metrics, decoder) {
        registerAdsBehaviours(game.host().behaviours());
        game.load("ScenarioScene");
        game.host().useFontMetrics(metrics);
        capture.attach(game.host().loop());
        house.setStore(&store);
        house.initialize("acc", true);
        game.wait(1.1);
    }

    // Canvas point (y up) to the frame's pixel (y down).
    [[nodiscard]] int brightnessAt(float x, float y) const {
        // Turns y over: canvas y 0 reads row 1919 at the bottom, and y 1919 reads row 0 at the
        // top. The casts drop any fraction of a pixel. The tests call shoot() beforehand, so that
        // the frame shows the ad.
        return brightness(capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y)));
    }
    void shoot(const std::string& name) {
        capture.render();
        capture.capture(std::filesystem::path("ads-frames") / (name + ".png"));
        // The half-size picture comes from a capture of its own, which leaves the frame that
        // brightnessAt() reads untouched.
        SoftwareFrameCapture small(game.host().scenes(), metrics, decoder, 540, 960);
        small.capture(std::filesystem::path("ads-frames") / (name + "-540.png"));
    }
    [[nodiscard]] Rect rectOf(std::string_view path) const {
        return game.host().require(path).rect();
    }

    // Members are built in this order: capture needs the game, the metrics and the decoder, and
    // house needs the game, so these have to stay above them.
    HeadlessGame game;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
    OneOffer store;
    HouseAdsService house{game.host().loop(), game.host().scenes()};
};

TEST_F(AdsRenderTest, TheVideoIsAPaperCardOverAShadedScreen) {
    house.show("rewardedVideo");
    game.wait(6.0);
    shoot("rewarded-video");
    // Shade below 120 and paper above 200 leave a wide gap, so a small change of colour does not
    // break the test, while a missing shade or card can.
    EXPECT_LT(brightnessAt(20, 20), 120) << "the shade darkens the screen around the card";
    const Rect panel = rectOf("CanvasMain/AdOverlay/Panel");
    EXPECT_GT(brightnessAt(panel.x + 30, panel.y + panel.height / 2), 200) << "the card is paper";
    const Rect title = rectOf("CanvasMain/AdOverlay/Panel/AdTitle");
    // Canvas y grows upwards, so the larger y is the higher place on the screen.
    EXPECT_GT(title.y, rectOf("CanvasMain/AdOverlay/Panel/AdArt").y) << "title above the art";
    const Rect close = rectOf("CanvasMain/AdOverlay/Panel/CloseButton");
    EXPECT_GE(close.height, 120.0F) << "a touch target tall enough";
}

TEST_F(AdsRenderTest, TheOfferCardShowsTheProductAndItsTwoButtons) {
    house.show("ShopOpen");
    game.frames(2);
    shoot("offer-card");
    const Rect card = rectOf("CanvasMain/OfferCard/Card");
    EXPECT_GT(brightnessAt(card.x + 30, card.y + card.height / 2), 200);
    const Rect buy = rectOf("CanvasMain/OfferCard/Card/BuyButton");
    const Rect later = rectOf("CanvasMain/OfferCard/Card/CloseButton");
    // Compares the right edge of one button with the left edge of the other: they may touch but
    // not overlap.
    EXPECT_LE(buy.x + buy.width, later.x) << "the buttons sit side by side";
    EXPECT_LT(brightnessAt(buy.x + 20, buy.y + buy.height / 2), 140) << "buy is ink-brown";
}

}  // namespace
}  // namespace inkvale::test
