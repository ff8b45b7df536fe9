#include <gtest/gtest.h>

#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DrawTransform.h"

namespace inkvale::test {
namespace {

TEST(CanvasViewportTest, FitsTheCanvasWholeAndCentresIt) {
    struct Case {
        int width;
        int height;
        float scale;
        float left;
        float top;
    };
    const Case cases[] = {
        {1080, 1920, 1.0F, 0.0F, 0.0F},                 // the reference size
        {540, 960, 0.5F, 0.0F, 0.0F},                   // the default window
        {1000, 1000, 1000.0F / 1920.0F, 218.0F, 0.0F},  // bars left and right
        {1080, 3000, 1.0F, 0.0F, 540.0F},               // bars above and below
    };
    for (const Case& c : cases) {
        const CanvasViewport v = CanvasViewport::fit(c.width, c.height);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.left, c.left) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.top, c.top) << c.width << "x" << c.height;
    }
    EXPECT_FLOAT_EQ(CanvasViewport::fit(0, 960).scale, 0.0F);
}

TEST(CanvasViewportTest, MapsWindowPointsToCanvasAndBack) {
    // A 540 x 960 point window drawn at 1080 x 1920 pixels.
    const CanvasViewport v = CanvasViewport::fit(1080, 1920, 2.0F);
    const Vec2 topLeft = v.pointToCanvas(0.0F, 0.0F);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0F);
    EXPECT_FLOAT_EQ(topLeft.y, 1920.0F);
    const Vec2 middle = v.pointToCanvas(270.0F, 480.0F);
    EXPECT_FLOAT_EQ(middle.x, 540.0F);
    EXPECT_FLOAT_EQ(middle.y, 960.0F);
    const Vec2 back = v.toOutput(v.toCanvas(123.0F, 456.0F));
    EXPECT_FLOAT_EQ(back.x, 123.0F);
    EXPECT_FLOAT_EQ(back.y, 456.0F);
    // A field 400 x 100 near the canvas' bottom-left, in window points.
    const CanvasViewport::PixelRect field = v.canvasToPoints(Rect{100.0F, 40.0F, 400.0F, 100.0F});
    EXPECT_EQ(field, (CanvasViewport::PixelRect{50, 890, 200, 50}));
}

TEST(DrawTransformTest, TurnsAndScalesAboutThePivot) {
    const DrawTransform base = DrawTransform::of(CanvasViewport::fit(1080, 1920));
    // Canvas y up becomes output y down.
    const Vec2 corner = base.apply({0.0F, 0.0F});
    EXPECT_FLOAT_EQ(corner.x, 0.0F);
    EXPECT_FLOAT_EQ(corner.y, 1920.0F);
    // A quarter turn counter-clockwise about (100, 100): (200, 100) goes to (100, 200).
    const DrawTransform turned = base.around({100.0F, 100.0F}, 90.0F, {1.0F, 1.0F}, {});
    const Vec2 p = turned.apply({200.0F, 100.0F});
    EXPECT_NEAR(p.x, 100.0F, 1e-3F);
    EXPECT_NEAR(p.y, 1920.0F - 200.0F, 1e-3F);
    EXPECT_FALSE(turned.isAxisAligned());
    // Doubling about the pivot, then moving up by 10.
    const DrawTransform grown = base.around({100.0F, 100.0F}, 0.0F, {2.0F, 2.0F}, {0.0F, 10.0F});
    const Vec2 q = grown.apply({150.0F, 100.0F});
    EXPECT_NEAR(q.x, 200.0F, 1e-3F);
    EXPECT_NEAR(q.y, 1920.0F - 110.0F, 1e-3F);
    EXPECT_TRUE(grown.isAxisAligned());
    // Nesting: two quarter turns make a half turn.
    const Vec2 r = turned.around({100.0F, 100.0F}, 90.0F, {1.0F, 1.0F}, {}).apply({200.0F, 100.0F});
    EXPECT_NEAR(r.x, 0.0F, 1e-3F);
    EXPECT_NEAR(r.y, 1920.0F - 100.0F, 1e-3F);
}

}  // namespace
}  // namespace inkvale::test
