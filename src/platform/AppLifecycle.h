#pragma once

namespace inkvale {

// The operating system's hold on the running game. Moving the task to the background
// keeps the process alive (Android's moveTaskToBack(true); minimising on desktop).
class AppLifecycle {
public:
    virtual ~AppLifecycle() = default;
    virtual void moveTaskToBack() = 0;
};

}  // namespace inkvale
