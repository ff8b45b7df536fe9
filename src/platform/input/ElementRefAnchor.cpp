/*
 * Tracks raw ElementRef pointers without duplicates; a ref must be detached before it dies,
 * because the destructor writes null through every pointer still listed.
 */
#include "platform/input/ElementRefAnchor.h"

#include <algorithm>

#include "platform/input/ElementRef.h"

namespace inkvale {

ElementRefAnchor::~ElementRefAnchor() {
    for (ElementRef* ref : refs_) {
        ref->element_ = nullptr;
    }
}

void ElementRefAnchor::attach(ElementRef& ref) {
    if (std::find(refs_.begin(), refs_.end(), &ref) == refs_.end()) {
        refs_.push_back(&ref);
    }
}

void ElementRefAnchor::detach(ElementRef& ref) {
    refs_.erase(std::remove(refs_.begin(), refs_.end(), &ref), refs_.end());
}

}  // namespace inkvale
