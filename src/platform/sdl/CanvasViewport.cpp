/*
 * Fits the fixed canvas into an output of any size and converts positions between canvas, output
 * pixels and window points. fit() works out scale and bars once, and the conversions only read
 * them. Window points go through output pixels on the way to or from the canvas, so the density is
 * applied in one step of its own.
 */
#include "platform/sdl/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace inkvale {

CanvasViewport CanvasViewport::fit(int width, int height, float pixelsPerPoint) {
    CanvasViewport viewport;
    viewport.outputWidth = std::max(width, 0);
    viewport.outputHeight = std::max(height, 0);
    viewport.pixelsPerPoint = pixelsPerPoint > 0.0F ? pixelsPerPoint : 1.0F;
    const auto w = static_cast<float>(viewport.outputWidth);
    const auto h = static_cast<float>(viewport.outputHeight);
    // The tighter side decides: a 1200 x 1920 output gives min(1.11, 1) = 1, leaving 120 spare
    // pixels across, so left is 60 and top is 0.
    viewport.scale = std::min(w / CANVAS_WIDTH, h / CANVAS_HEIGHT);
    // Whole-pixel bars keep the canvas edges sharp.
    viewport.left = std::floor((w - CANVAS_WIDTH * viewport.scale) / 2.0F);
    viewport.top = std::floor((h - CANVAS_HEIGHT * viewport.scale) / 2.0F);
    return viewport;
}

Vec2 CanvasViewport::toCanvas(float x, float y) const {
    // A zero-sized output has scale 0, which would divide by zero below.
    if (scale <= 0.0F) {
        return {};
    }
    return {(x - left) / scale, CANVAS_HEIGHT - (y - top) / scale};
}

Vec2 CanvasViewport::toOutput(Vec2 canvas) const {
    return {left + canvas.x * scale, top + (CANVAS_HEIGHT - canvas.y) * scale};
}

Vec2 CanvasViewport::pointToCanvas(float x, float y) const {
    return toCanvas(x * pixelsPerPoint, y * pixelsPerPoint);
}

CanvasViewport::PixelRect CanvasViewport::canvasToPoints(const Rect& rect) const {
    // The y axis flips, so the rect's yMax becomes the upper edge.
    const Vec2 upperLeft = toOutput({rect.x, rect.yMax()});
    const Vec2 lowerRight = toOutput({rect.xMax(), rect.y});
    // Rounding outward keeps the rect covered: at density 2, pixels 101 to 203 become points 50 to
    // 102.
    const float x0 = std::floor(upperLeft.x / pixelsPerPoint);
    const float y0 = std::floor(upperLeft.y / pixelsPerPoint);
    const float x1 = std::ceil(lowerRight.x / pixelsPerPoint);
    const float y1 = std::ceil(lowerRight.y / pixelsPerPoint);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

float CanvasViewport::windowPointsWidth() const {
    return static_cast<float>(outputWidth) / pixelsPerPoint;
}

float CanvasViewport::windowPointsHeight() const {
    return static_cast<float>(outputHeight) / pixelsPerPoint;
}

CanvasViewport::PixelRect CanvasViewport::destination() const {
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(std::lround(CANVAS_WIDTH * scale)),
            static_cast<int>(std::lround(CANVAS_HEIGHT * scale))};
}

}  // namespace inkvale
