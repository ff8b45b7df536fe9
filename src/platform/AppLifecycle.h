#pragma once

namespace inkvale {

class RecordingAppLifecycle;

// The operating system's hold on the running game. Moving the task to the background
// keeps the process alive (Android's moveTaskToBack(true); minimising on desktop).
// app/ binds the window's with a Binding<AppLifecycle>.
class AppLifecycle {
public:
    virtual ~AppLifecycle() = default;
    virtual void moveTaskToBack() = 0;
    // Lets the screen go dark after the idle time the player's system sets, as any app that
    // is only read: a game is not a video. (The window layer keeps it lit by default.)
    virtual void useSystemScreenSleep() = 0;
    // Keeps the screen lit while the player is busy with it, until useSystemScreenSleep.
    virtual void keepScreenAwake() = 0;

    // The bound lifecycle, or the current Process's recorder while none is bound (before
    // the window exists, in headless runs and in tests).
    static AppLifecycle& current();
    static RecordingAppLifecycle& unboundRecorder();
};

}  // namespace inkvale
