/*
 * Passes backgrounding on to the observed window, while the sleep calls switch SDL's screen saver
 * setting, which is global rather than per window.
 */
#include "platform/sdl/WindowAppLifecycle.h"

#include <SDL.h>

#include "platform/sdl/MinimizableWindow.h"

namespace inkvale {

void WindowAppLifecycle::moveTaskToBack() {
    window_.minimize();
}

void WindowAppLifecycle::useSystemScreenSleep() {
    SDL_EnableScreenSaver();
}

void WindowAppLifecycle::keepScreenAwake() {
    SDL_DisableScreenSaver();
}

}  // namespace inkvale
