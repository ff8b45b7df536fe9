/*
 * Passes layout changes from a component to its owning element, and copes with having no owner
 * yet.
 */
#include "platform/elements/Component.h"

#include "platform/elements/Element.h"

namespace inkvale {

void Component::setEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    if (affectsLayout()) {
        markLayoutDirty();
    }
}

void Component::markLayoutDirty() const {
    if (element_ != nullptr) {
        element_->markLayoutDirty();
    }
}

const std::string& Component::elementName() const {
    // Static because a reference is returned, which must stay valid after the call.
    static const std::string detached = "(detached)";
    return element_ != nullptr ? element_->name() : detached;
}

}  // namespace inkvale
