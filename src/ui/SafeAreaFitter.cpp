/*
 * Shifts an element's top and bottom offsets by the safe area's insets, refitting only when they
 * change.
 */
#include "SafeAreaFitter.h"

#include "platform/elements/Element.h"
#include "platform/elements/RectTransform.h"

namespace inkvale {

void SafeAreaFitter::start() {
    const RectTransform& transform = element().rectTransform();
    offsetMin_ = transform.offsetMin();
    offsetMax_ = transform.offsetMax();
    started_ = true;
    applied_ = SafeAreaInsets{};
    fit();
}

void SafeAreaFitter::update() {
    if (started_ && SafeArea::current() != applied_) {
        fit();
    }
}

void SafeAreaFitter::fit() {
    applied_ = SafeArea::current();
    RectTransform& transform = element().editRectTransform();
    // Computed from the offsets recorded in start(), so refits don't add up: with offsetMin_.y 10,
    // bottom insets of 20 then 30 give 30 then 40.
    transform.setOffsetMin({offsetMin_.x, offsetMin_.y + applied_.bottom});
    transform.setOffsetMax({offsetMax_.x, offsetMax_.y - applied_.top});
}

}  // namespace inkvale
