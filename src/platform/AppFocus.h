#pragma once

#include <cstddef>
#include <utility>

#include "platform/GameError.h"
#include "platform/HandlerList.h"
#include "platform/Process.h"

namespace inkvale {

// What the operating system did to the running game.
enum class AppFocusChange {
    // The window got the keyboard focus back (the player returned to the game).
    FocusGained,
    // The window lost the focus (another window, the home screen, a notification shade).
    FocusLost,
    // The app is going to the background (mobile): it may be stopped there.
    Paused,
    // The app is back in the foreground.
    Resumed,
    // The game is about to end; the last chance to save.
    Quitting,
};

// Tells whoever subscribed when the game gains or loses the focus, goes to the background
// and back, or quits. The window layer reports what its events say; behaviours subscribe
// (onEnable) and unsubscribe (onDisable). One per Process: `AppFocus::current()`.
//
// Repeats are dropped: a second FocusGained without a FocusLost between them is not passed
// on (window systems send them), nor a second Paused or Resumed. The game starts without
// the focus and not paused, so the first FocusGained is always delivered; Quitting is
// delivered once.
//
// Handlers run in the order they subscribed. A handler may subscribe or unsubscribe
// during a notice: one removed meanwhile is skipped, one added waits for the next notice.
class AppFocus {
public:
    using Handler = HandlerList<void(AppFocusChange)>::Handler;
    using Id = HandlerList<void(AppFocusChange)>::Id;

    static AppFocus& current() { return Process::current().state<AppFocus>(); }

    // Returns the id that unsubscribes (never 0). Fails on an empty function.
    Id subscribe(Handler handler) {
        if (!handler) {
            throw GameError("An empty handler cannot subscribe to the app focus changes");
        }
        return handlers_.add(std::move(handler));
    }

    // False when no handler has the id.
    bool unsubscribe(Id id) { return handlers_.remove(id); }

    // Passes the change on unless it repeats the state already reported. True when passed.
    bool report(AppFocusChange change) {
        switch (change) {
            case AppFocusChange::FocusGained:
            case AppFocusChange::FocusLost:
                if (focused_ == (change == AppFocusChange::FocusGained)) {
                    return false;
                }
                focused_ = !focused_;
                break;
            case AppFocusChange::Paused:
            case AppFocusChange::Resumed:
                if (paused_ == (change == AppFocusChange::Paused)) {
                    return false;
                }
                paused_ = !paused_;
                break;
            case AppFocusChange::Quitting:
                if (quitting_) {
                    return false;
                }
                quitting_ = true;
                break;
        }
        handlers_.invoke(change);
        return true;
    }

    [[nodiscard]] bool hasFocus() const { return focused_; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    [[nodiscard]] bool isQuitting() const { return quitting_; }
    [[nodiscard]] std::size_t subscriberCount() const { return handlers_.size(); }

private:
    HandlerList<void(AppFocusChange)> handlers_;
    bool focused_ = false;
    bool paused_ = false;
    bool quitting_ = false;
};

}  // namespace inkvale
