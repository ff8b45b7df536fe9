#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/elements/Text.h"

namespace inkvale {

// The colours of a scene's dialog box and toast. The templates are drawn in the house
// colours (paper card, ink text, ink-brown yes button, parchment no button, dark toast); a
// screen with styles of its own (the reader's night and day) gives its messages a theme so
// they sit in the same palette as the rest of it.
//
// The tints multiply the templates' pictures, as every image tint does: white keeps the
// picture's own colours.
struct DialogTheme {
    // The shade over the screen around the card.
    Color shade;
    Color cardTint;
    Color titleColor;
    Color bodyColor;
    Color yesTint;
    Color yesTextColor;
    Color noTint;
    Color noTextColor;
    Color toastTint;
    Color toastTextColor;
    // How the body draws colours its rich text names (a hint or a price picked out).
    std::vector<Text::RunColor> bodyRunColors;

    // The templates' own colours, which every scene's messages start from.
    [[nodiscard]] static DialogTheme houseColors();

    friend bool operator==(const DialogTheme&, const DialogTheme&) = default;
};

}  // namespace inkvale
