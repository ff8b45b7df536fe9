#include "platform/input/ElementRef.h"

#include "platform/elements/Element.h"
#include "platform/input/ElementRefAnchor.h"

namespace inkvale {

void ElementRef::reset(Element* element) {
    if (element == element_) {
        return;
    }
    if (element_ != nullptr) {
        // The anchor lives as long as the element, and the element is alive while set.
        element_->get<ElementRefAnchor>()->detach(*this);
    }
    element_ = element;
    if (element_ != nullptr) {
        ElementRefAnchor* anchor = element_->get<ElementRefAnchor>();
        if (anchor == nullptr) {
            anchor = &element_->add<ElementRefAnchor>();
        }
        anchor->attach(*this);
    }
}

}  // namespace inkvale
