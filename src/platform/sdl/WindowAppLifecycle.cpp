#include "platform/sdl/WindowAppLifecycle.h"

#include "platform/sdl/MinimizableWindow.h"

namespace inkvale {

void WindowAppLifecycle::moveTaskToBack() {
    window_.minimize();
}

}  // namespace inkvale
