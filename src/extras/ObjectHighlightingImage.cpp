/*
 * Blinks an image by swapping its colour between two copies taken at start, which differ only in
 * alpha, while a countdown on the fixed tick decides when to swap.
 */
#include "ObjectHighlightingImage.h"

#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

void ObjectHighlightingImage::start() {
    image_ = element().get<Image>();
    if (image_ == nullptr) {
        throw GameError("ObjectHighlightingImage on '" + element().name() + "' has no image");
    }
    transparent_ = image_->color;
    transparent_.a = 0.0F;
    highlighted_ = image_->color;
    highlighted_.a = HIGHLIGHTED_ALPHA;
    image_->color = transparent_;
    showingHighlighted_ = false;
    timeLeft_ = 0.0F;
}

void ObjectHighlightingImage::fixedUpdate() {
    if (!blinking_ || image_ == nullptr) {
        return;
    }
    // The countdown starts at 0, so the first tick after start already shows the highlighted
    // colour and only then waits DURATION.
    if (timeLeft_ > 0.0F) {
        timeLeft_ -= static_cast<float>(GameLoop::FIXED_DELTA_TIME);
        return;
    }
    timeLeft_ = DURATION;
    showingHighlighted_ = !showingHighlighted_;
    image_->color = showingHighlighted_ ? highlighted_ : transparent_;
}

}  // namespace inkvale
