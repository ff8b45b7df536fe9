#pragma once

#include "platform/SafeArea.h"
#include "platform/elements/Vec2.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Keeps its element clear of the system's parts of the screen (layout type
// "SafeAreaFitter"): the element's top edge moves down by the safe area's top inset and
// its bottom edge up by the bottom inset, from the offsets its layout file gives it. A
// screen puts its controls inside such an element and its background outside, so the
// background still runs under a status bar or a notch. The insets are read every frame;
// they are zero on a desktop.
class SafeAreaFitter final : public Behaviour {
public:
    void start() override;
    void update() override;

private:
    void fit();

    Vec2 offsetMin_;
    Vec2 offsetMax_;
    SafeAreaInsets applied_;
    bool started_ = false;
};

}  // namespace inkvale
