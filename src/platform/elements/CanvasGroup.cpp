/*
 * Works out the combined effect of canvas groups by walking from an element to its root. The three
 * queries share walkGroups and differ in their lambda: the two flags stop at the first false,
 * while alpha multiplies all the way.
 */
#include "platform/elements/CanvasGroup.h"

#include <algorithm>

#include "platform/elements/Element.h"

namespace inkvale {

namespace {

// Calls f(group) for each counting group from the element upwards; f returns false to stop.
template <class F>
void walkGroups(const Element& element, F&& f) {
    for (const Element* e = &element; e != nullptr; e = e->parent()) {
        const CanvasGroup* group = e->get<CanvasGroup>();
        // A disabled group is passed over completely, so its ignoreParentGroups does not end the
        // walk either.
        if (group == nullptr || !group->enabled()) {
            continue;
        }
        // The group is applied before its ignoreParentGroups is looked at, so it still counts
        // itself and only those above it are left out.
        if (!f(*group) || group->ignoreParentGroups) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::setAlpha(float value) {
    alpha_ = std::clamp(value, 0.0F, 1.0F);
}

bool CanvasGroup::isInteractableInHierarchy(const Element& element) {
    bool result = true;
    walkGroups(element, [&result](const CanvasGroup& group) {
        result = group.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::blocksRaycastsInHierarchy(const Element& element) {
    bool result = true;
    walkGroups(element, [&result](const CanvasGroup& group) {
        result = group.blocksRaycasts;
        return result;
    });
    return result;
}

float CanvasGroup::alphaInHierarchy(const Element& element) {
    float result = 1.0F;
    walkGroups(element, [&result](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 1 * 0.5 * 0.5 = 0.25.
        result *= group.alpha();
        return true;
    });
    return result;
}

}  // namespace inkvale
