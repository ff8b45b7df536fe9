/*
 * Lets an address reach SDL only after requireWebAddress has returned, and turns SDL's failure
 * into a GameError.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/GameError.h"

namespace inkvale {

void SdlUrlOpener::openUrl(const std::string& url) {
    requireWebAddress(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        throw GameError("Can't open the address " + url + ": " + SDL_GetError());
    }
}

}  // namespace inkvale
