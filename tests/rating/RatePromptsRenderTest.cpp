#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RatingGame.h"
#include "platform/elements/Rect.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "rating/ChooseRatingWindow.h"
#include "rating/RateUsControl.h"

namespace inkvale::test {
namespace {

int brightnessOf(std::uint32_t argb) {
    return static_cast<int>(((argb >> 16U) & 0xFFU) + ((argb >> 8U) & 0xFFU) + (argb & 0xFFU)) / 3;
}

// The prompts drawn by the real renderer with the real fonts and art. The frames are
// written to the build folder (rating-frames/) for a look.
class RatePromptsRenderTest : public ::testing::Test {
public:
    ~RatePromptsRenderTest() override { capture.detach(); }

protected:
    RatePromptsRenderTest() : capture(run.game.host().scenes(), metrics, decoder) {
        run.game.host().useFontMetrics(metrics);
        capture.attach(run.game.host().loop());
        capture.renderer().setErrorHandler(
            [this](const std::string& problem) { drawingProblems.push_back(problem); });
    }

    // Brightness at a canvas point (y up).
    [[nodiscard]] int at(float x, float y) const {
        return brightnessOf(capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y)));
    }
    void shoot(const std::string& name) {
        capture.capture(std::filesystem::path("rating-frames") / (name + ".png"));
        SoftwareFrameCapture small(run.game.host().scenes(), metrics, decoder, 540, 960);
        small.capture(std::filesystem::path("rating-frames") / (name + "-540.png"));
    }
    [[nodiscard]] Rect rectOf(std::string_view path) const {
        return run.game.host().require(path).rect();
    }

    RatingGame run;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
    std::vector<std::string> drawingProblems;
};

TEST_F(RatePromptsRenderTest, ChosenStarsKeepTheirGoldWithAnInkOutlineAndTheOthersAreBlack) {
    ChooseRatingWindow::requestPlayerToRate(
        &run.canvas(), "Пожалуйста, помогите нам улучшить игру! Оцените квест:", {}, {});
    run.game.frames(1);
    run.game.tap("CanvasMain/RatePanel/Panel/Stars/Star2");
    run.game.frames(1);
    shoot("star-window");
    EXPECT_TRUE(drawingProblems.empty()) << drawingProblems.front();

    // A chosen star is tinted white and keeps the gold of its picture (brightness about
    // 190); an unchosen one is tinted black.
    const Rect white = rectOf("CanvasMain/RatePanel/Panel/Stars/Star1");
    const Rect black = rectOf("CanvasMain/RatePanel/Panel/Stars/Star4");
    EXPECT_GT(at(white.x + white.width / 2, white.y + white.height / 2), 160);
    EXPECT_LT(at(black.x + black.width / 2, black.y + black.height / 2), 40);
    // The top point of the star (16 of 160 units from the top, the outline 8 wide around
    // it) is ink on the gold star, so it stands apart from the paper card.
    const float tipX = white.x + white.width / 2;
    const float tipY = white.yMax() - white.height * (18.0F / 160.0F);
    EXPECT_LT(at(tipX, tipY), 110) << "the ink outline";
    EXPECT_GT(at(tipX, white.yMax() - 2), 200) << "the paper card above the star";
}

TEST_F(RatePromptsRenderTest, TheOfferIsAPaperCardWithItsPictureOverADimmedScreen) {
    RateUsControl::showOffer("CanvasMain");
    run.game.frames(2);
    shoot("rate-us-offer");
    EXPECT_TRUE(drawingProblems.empty()) << drawingProblems.front();

    EXPECT_LT(at(20, 20), 200) << "the shade dims the screen around the card";
    const Rect picture = rectOf("CanvasMain/RateUs/Panel/Picture");
    // The inkwell's dark glass, a little below the middle of the picture.
    EXPECT_LT(at(picture.x + picture.width * (230.0F / 520.0F),
                 picture.y + picture.height * (1.0F - 300.0F / 400.0F)),
              80);
    const Rect rate = rectOf("CanvasMain/RateUs/Panel/PanelButtons/ButtonYes");
    const Rect never = rectOf("CanvasMain/RateUs/Panel/PanelButtons/ButtonNo");
    EXPECT_LE(rate.xMax(), never.x) << "rate left of never, not overlapping";
    EXPECT_LT(at(rate.x + 20, rate.y + rate.height / 2), 140) << "the rate plate is ink-brown";
    EXPECT_GT(at(never.x + 20, never.y + never.height / 2), 180) << "the never plate is light";
    const Rect body = rectOf("CanvasMain/RateUs/Panel/Text");
    EXPECT_GT(body.y, rate.yMax()) << "the words sit above the answers";
    EXPECT_GT(picture.y, body.yMax() - 1.0F) << "and below the picture";
}

}  // namespace
}  // namespace inkvale::test
