/*
 * Shifts an element right by its own width, once at start, when its setting asks for it.
 */
#include "AllighObjectToAnchors.h"

#include "platform/elements/Element.h"
#include "platform/elements/Layout.h"

namespace inkvale {

void AllighObjectToAnchors::start() {
    if (!settings().boolean("rightOutOfBorder", false)) {
        return;
    }
    Element* root = &element();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    // Layout runs from the root first because the width read next can depend on the ancestors'
    // sizes.
    Layout::run(*root);
    const float width = element().localRect().width;
    RectTransform& transform = element().editRectTransform();
    transform.setOffsetMin({width, 0.0F});
    transform.setOffsetMax({width, 0.0F});
}

}  // namespace inkvale
