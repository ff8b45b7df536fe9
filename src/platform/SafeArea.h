#pragma once

namespace inkvale {

// How much of the screen's top and bottom the system keeps for itself: the status bar or a
// notch above, the gesture bar below. In reference pixels of the 1080 x 1920 canvas.
struct SafeAreaInsets {
    float top = 0.0F;
    float bottom = 0.0F;

    friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

// The platform's safe area. A phone's implementation reads the display cutout and the
// system bars; a desktop window has none, so with nothing bound the insets are zero.
// app/ or a test binds one with a Binding<SafeArea>.
class SafeArea {
public:
    virtual ~SafeArea() = default;
    [[nodiscard]] virtual SafeAreaInsets insets() const = 0;

    // The bound safe area's insets, or none while nothing is bound.
    [[nodiscard]] static SafeAreaInsets current();
};

}  // namespace inkvale
