/*
 * Checks how a 1080 x 1920 canvas with y up is fitted into a window with y down, and how positions
 * map between the two. Three units are in play: canvas units, output pixels and window points,
 * with the density giving pixels per point. The fit cases cover scale and placement; the other
 * tests cover input positions, rectangles, the round trip and empty windows.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/sdl/CanvasViewport.h"

namespace inkvale::test {
namespace {

using PixelRect = CanvasViewport::PixelRect;

// Width, height and destination are in output pixels; scale is pixels per canvas unit, so 540
// pixels over 1080 units give 0.5.
struct FitCase {
    const char* name;
    int width;
    int height;
    float density;
    float scale;
    PixelRect destination;
};

class CanvasViewportFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasViewportFitTest, CanvasIsScaledToFitAndCentred) {
    const FitCase& c = GetParam();
    const CanvasViewport v = CanvasViewport::fit(c.width, c.height, c.density);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_EQ(v.destination(), c.destination);
    // The canvas corners land on the destination's corners.
    const Vec2 upperLeft = v.toOutput({0.0F, CanvasViewport::CANVAS_HEIGHT});
    EXPECT_FLOAT_EQ(upperLeft.x, static_cast<float>(c.destination.x));
    EXPECT_FLOAT_EQ(upperLeft.y, static_cast<float>(c.destination.y));
    const Vec2 lowerRight = v.toOutput({CanvasViewport::CANVAS_WIDTH, 0.0F});
    // The origin is a whole pixel but the scaled size need not be. In the 1920 x 1080 case the
    // right edge lies at 656 + 607.5 = 1263.5, while the destination ends at 1264, hence the
    // half-pixel tolerance.
    EXPECT_NEAR(lowerRight.x, static_cast<float>(c.destination.x + c.destination.width), 0.5F);
    EXPECT_NEAR(lowerRight.y, static_cast<float>(c.destination.y + c.destination.height), 0.5F);
}

// For 540 x 1200 the scale is 0.5 and the canvas 960 tall, which leaves (1200 - 960) / 2 = 120
// above and below. Density does not change the fit: the last case lands exactly where the 1080 x
// 1920 one does.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasViewportFitTest,
    ::testing::Values(FitCase{"Default540x960", 540, 960, 1.0F, 0.5F, {0, 0, 540, 960}},
                      FitCase{"Reference1080x1920", 1080, 1920, 1.0F, 1.0F, {0, 0, 1080, 1920}},
                      // 1920 / 1080 wide: height decides, 607.5 wide, bars of 656 each side.
                      FitCase{"Wide1920x1080", 1920, 1080, 1.0F, 0.5625F, {656, 0, 608, 1080}},
                      // Too tall: width decides, bars above and below.
                      FitCase{"Tall540x1200", 540, 1200, 1.0F, 0.5F, {0, 120, 540, 960}},
                      FitCase{"HighDensity", 1080, 1920, 2.0F, 1.0F, {0, 0, 1080, 1920}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CanvasViewportTest, WindowPointsMapToCanvasWithYUp) {
    const CanvasViewport v = CanvasViewport::fit(540, 960);
    EXPECT_EQ(v.pointToCanvas(0.0F, 0.0F), (Vec2{0.0F, 1920.0F}));
    EXPECT_EQ(v.pointToCanvas(540.0F, 960.0F), (Vec2{1080.0F, 0.0F}));
    // At half scale, x is 135 / 0.5 = 270 and y is 1920 - 720 / 0.5 = 480.
    EXPECT_EQ(v.pointToCanvas(135.0F, 720.0F), (Vec2{270.0F, 480.0F}));
}

TEST(CanvasViewportTest, BarsOfAWideWindowAreOutsideTheCanvas) {
    const CanvasViewport v = CanvasViewport::fit(1920, 1080);
    EXPECT_FLOAT_EQ(v.pointToCanvas(656.0F, 0.0F).x, 0.0F);
    // Positions over the bars are not clamped: (100 - 656) / 0.5625 is about -988, so a caller can
    // tell them from the canvas edge.
    EXPECT_LT(v.pointToCanvas(100.0F, 500.0F).x, 0.0F);
    EXPECT_GT(v.pointToCanvas(1800.0F, 500.0F).x, CanvasViewport::CANVAS_WIDTH);
    // The middle of the window is the middle of the canvas (within the half-pixel bar).
    const Vec2 middle = v.pointToCanvas(960.0F, 540.0F);
    EXPECT_NEAR(middle.x, 540.0F, 1.0F);
    EXPECT_FLOAT_EQ(middle.y, 960.0F);
}

TEST(CanvasViewportTest, HighDensityWindowsReportPointsNotPixels) {
    // A 540 x 960 point window drawn with 1080 x 1920 pixels.
    const CanvasViewport v = CanvasViewport::fit(1080, 1920, 2.0F);
    EXPECT_FLOAT_EQ(v.windowPointsWidth(), 540.0F);
    EXPECT_FLOAT_EQ(v.windowPointsHeight(), 960.0F);
    EXPECT_EQ(v.pointToCanvas(270.0F, 480.0F), (Vec2{540.0F, 960.0F}));
    // The rectangle starts at its lower edge, so its top is at 1120: 800 pixels down, or 400
    // points at density 2.
    EXPECT_EQ(v.canvasToPoints({100.0F, 1000.0F, 600.0F, 120.0F}), (PixelRect{50, 400, 300, 60}));
}

TEST(CanvasViewportTest, CanvasRectsCoverWholePoints) {
    const CanvasViewport v = CanvasViewport::fit(540, 960);
    EXPECT_EQ(v.canvasToPoints({100.0F, 1000.0F, 600.0F, 120.0F}), (PixelRect{50, 400, 300, 60}));
    // Odd edges round outwards.
    EXPECT_EQ(v.canvasToPoints({1.0F, 1.0F, 3.0F, 3.0F}), (PixelRect{0, 958, 2, 2}));
}

TEST(CanvasViewportTest, OutputAndCanvasRoundTrip) {
    const CanvasViewport v = CanvasViewport::fit(1920, 1080);
    for (const Vec2 p : {Vec2{0.0F, 0.0F}, Vec2{700.5F, 33.0F}, Vec2{1263.0F, 1079.0F}}) {
        const Vec2 back = v.toOutput(v.toCanvas(p.x, p.y));
        EXPECT_NEAR(back.x, p.x, 1e-3F);
        EXPECT_NEAR(back.y, p.y, 1e-3F);
    }
}

TEST(CanvasViewportTest, EmptyWindowMapsEverythingToTheOriginWithoutNaN) {
    for (const CanvasViewport& v : {CanvasViewport::fit(0, 0), CanvasViewport::fit(-5, 960),
                                    CanvasViewport::fit(0, 0, 0.0F)}) {
        EXPECT_FLOAT_EQ(v.scale, 0.0F);
        // Falls back to 1 even for a density of 0, so converting points to pixels still has a
        // usable factor.
        EXPECT_FLOAT_EQ(v.pixelsPerPoint, 1.0F);
        const Vec2 p = v.pointToCanvas(10.0F, 10.0F);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
        EXPECT_EQ(p, (Vec2{}));
        EXPECT_EQ(v.destination().width, 0);
        EXPECT_EQ(v.destination().height, 0);
    }
}

}  // namespace
}  // namespace inkvale::test
