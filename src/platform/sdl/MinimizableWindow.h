#pragma once

namespace inkvale {

// A window that can be minimised, which is all the desktop's AppLifecycle asks of the game's
// window. GameWindow minimises itself through SDL; SDL's dummy and offscreen drivers do not
// record it, so tests give WindowAppLifecycle a fake.
class MinimizableWindow {
public:
    virtual ~MinimizableWindow() = default;
    // Sends the window to the task bar; the game keeps running behind it.
    virtual void minimize() = 0;
};

}  // namespace inkvale
