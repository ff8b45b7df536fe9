#pragma once

#include "platform/AppLifecycle.h"

namespace inkvale {

class MinimizableWindow;

// The desktop's hold on the running game: moving the task to the background (what the game
// does when the player confirms the critical-error box, or collapses or quits it through
// HelpingUtil) minimises the game's window. The process and its loop keep running, as an
// Android task moved to the back does; the player brings the window back from the task bar.
//
// app/ binds one over the window (Binding<AppLifecycle>) for as long as the window is open.
// `window` is observed and must outlive the lifecycle.
class WindowAppLifecycle final : public AppLifecycle {
public:
    explicit WindowAppLifecycle(MinimizableWindow& window) : window_(window) {}

    void moveTaskToBack() override;
    // SDL keeps the screen saver off while a window is open; this lets it work again.
    void useSystemScreenSleep() override;
    void keepScreenAwake() override;

private:
    MinimizableWindow& window_;
};

}  // namespace inkvale
