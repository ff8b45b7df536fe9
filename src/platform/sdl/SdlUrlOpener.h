#pragma once

#include <string>

#include "platform/UrlOpener.h"

namespace inkvale {

// The desktop's UrlOpener: SDL_OpenURL, which hands the address to the desktop's opener
// (xdg-open on Linux) as one argument, never through a shell. The address is checked again
// here, so nothing but a web address reaches the system even when this is called directly.
class SdlUrlOpener final : public UrlOpener {
public:
    // GameError naming the address when it is refused or the system could not open it
    // (with SDL's reason).
    void openUrl(const std::string& url) override;
};

}  // namespace inkvale
