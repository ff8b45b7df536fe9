#pragma once

#include "platform/elements/Rect.h"
#include "platform/elements/Vec2.h"

namespace inkvale {

// Where the 1080 x 1920 reference canvas sits in the window: scaled to fit whole, centred,
// the rest left as bars (letterboxed). Output pixels (what the renderer draws into) and
// window points (what mouse events report) both have y down, the canvas y up. On a
// high-density screen the output has more pixels than the window has points.
struct CanvasViewport {
    static constexpr float CANVAS_WIDTH = 1080.0F;
    static constexpr float CANVAS_HEIGHT = 1920.0F;

    // A rectangle in whole pixels or window points, y down from the top-left.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        friend bool operator==(const PixelRect&, const PixelRect&) = default;
    };

    int outputWidth = 0;
    int outputHeight = 0;
    // Output pixels per window point (the window's density; 1 unless high-density).
    float pixelsPerPoint = 1.0F;
    // Output pixels per reference pixel.
    float scale = 1.0F;
    // The canvas's upper-left corner in output pixels.
    float left = 0.0F;
    float top = 0.0F;

    // The viewport of an output of that many pixels (SDL_GetRendererOutputSize) whose
    // window has `pixelsPerPoint` pixels per point (output width over SDL_GetWindowSize's).
    // A side of zero or less gives a zero scale, and every point maps to the canvas origin;
    // a density that is not positive counts as 1.
    static CanvasViewport fit(int width, int height, float pixelsPerPoint = 1.0F);

    // An output pixel position to canvas space (reference pixels, y up).
    [[nodiscard]] Vec2 toCanvas(float x, float y) const;
    // A canvas position to output pixels.
    [[nodiscard]] Vec2 toOutput(Vec2 canvas) const;
    // A window point (mouse and window events) to canvas space.
    [[nodiscard]] Vec2 pointToCanvas(float x, float y) const;
    // A canvas rect to the whole window points that cover it, for placing a window-side
    // thing such as the text input rect at an element.
    [[nodiscard]] PixelRect canvasToPoints(const Rect& rect) const;

    // The window's size in points.
    [[nodiscard]] float windowPointsWidth() const;
    [[nodiscard]] float windowPointsHeight() const;

    // Where the whole canvas is drawn in the output.
    [[nodiscard]] PixelRect destination() const;

    friend bool operator==(const CanvasViewport&, const CanvasViewport&) = default;
};

}  // namespace inkvale
