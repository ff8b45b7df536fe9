#pragma once

#include "platform/Color.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Image;

// The blinking of a tip's frame (layout type "ObjectHighlightingImage", on an element with
// an image): the image switches between see-through and its own colour at alpha 0.8 every
// DURATION seconds, counted on the fixed tick so the blink keeps its pace at any frame rate.
// GameError naming the element when it has no image.
class ObjectHighlightingImage final : public Behaviour {
public:
    static constexpr float DURATION = 0.5F;
    static constexpr float HIGHLIGHTED_ALPHA = 0.8F;

    void start() override;
    void fixedUpdate() override;

    // Switches the blinking on or off; off leaves the colour where it is.
    void setHighlighting(bool on) { blinking_ = on; }
    [[nodiscard]] bool isHighlighting() const { return blinking_; }

private:
    Image* image_ = nullptr;
    Color transparent_;
    Color highlighted_;
    bool showingHighlighted_ = false;
    bool blinking_ = true;
    float timeLeft_ = 0.0F;
};

}  // namespace inkvale
