/*
 * Answers whether a camera is on and which layers it covers; draws tests the layer alone, so
 * callers must ask isActive separately.
 */
#include "platform/elements/Camera.h"

#include "platform/elements/Element.h"

namespace inkvale {

bool Camera::isActive() const {
    return enabled() && element().isActiveInHierarchy();
}

bool Camera::removeLayer(std::string_view layer) {
    // The set's transparent comparator accepts a string_view here without building a string.
    const auto it = layers_.find(layer);
    if (it == layers_.end()) {
        return false;
    }
    layers_.erase(it);
    return true;
}

bool Camera::hasLayer(std::string_view layer) const {
    return layers_.find(layer) != layers_.end();
}

bool Camera::draws(const Element& element) const {
    return hasLayer(element.layer());
}

}  // namespace inkvale
