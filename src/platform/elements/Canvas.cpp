/*
 * Checks and stores the size a root canvas covers, then asks for a relayout.
 */
#include "platform/elements/Canvas.h"

#include <string>

#include "platform/GameError.h"

namespace inkvale {

void Canvas::setReferenceResolution(Vec2 value) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(value.x > 0.0F && value.y > 0.0F)) {
        throw GameError("Canvas on element '" + elementName() +
                        "' needs a positive reference resolution, got " + std::to_string(value.x) +
                        " x " + std::to_string(value.y));
    }
    resolution_ = value;
    markLayoutDirty();
}

}  // namespace inkvale
