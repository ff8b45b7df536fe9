#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/elements/Component.h"

namespace inkvale {

// A picture filling its element's rect. Plain data; drawing reads it.
class Image final : public Component {
public:
    // Resource path of the sprite ("Images/Interface/Shop/Money"); empty draws the tint
    // as a plain rectangle.
    std::string sprite;
    Color color{1.0F, 1.0F, 1.0F, 1.0F};
    // Nine-slice drawing: the sprite's borders keep their size while the middle stretches.
    bool sliced = false;
    // Whether the pointer can hit this picture.
    bool raycastTarget = true;
};

}  // namespace inkvale
