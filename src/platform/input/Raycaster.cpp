/*
 * Finds the topmost element under a point and the element that answers a click or scroll there.
 * Search goes down a tree, last child first, carrying the viewports that clip its content;
 * clickHandler() and scrollHandler() go up from the hit to the nearest element able to respond.
 * The two meet in takesHits(), which passes over an element whose click handler may not act, so a
 * label inside such a button does not take the hit either.
 */
#include "platform/input/Raycaster.h"

#include <algorithm>

#include "platform/elements/Button.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"

namespace inkvale {

namespace {

// A disabled component counts as missing, so a click passes on to an ancestor's handler; one that
// is enabled but not interactable still counts as the handler.
template <class T>
const T* enabledComponent(const Element& element) {
    const T* component = element.get<T>();
    return component != nullptr && component->enabled() ? component : nullptr;
}

bool isClickable(const Element& element) {
    return enabledComponent<Button>(element) != nullptr ||
           enabledComponent<Toggle>(element) != nullptr ||
           enabledComponent<InputField>(element) != nullptr ||
           enabledComponent<Slider>(element) != nullptr;
}

// One walk over a tree, topmost first.
class Search {
public:
    explicit Search(Vec2 point) : point_(point) {}

    Element* in(Element& element) {
        // Testing only the element's own active flag is enough, since hit() has checked the root's
        // ancestry and the walk never enters an inactive parent.
        if (!element.activeSelf() || element.isDestroyed()) {
            return nullptr;
        }
        const ScrollRect* scroll = enabledComponent<ScrollRect>(element);
        if (scroll != nullptr) {
            viewports_.push_back(scroll->viewport() != nullptr ? scroll->viewport() : &element);
        }
        // Viewports clip what lies below them: outside, only the viewport itself may be hit.
        const bool clipping =
            std::find(viewports_.begin(), viewports_.end(), &element) != viewports_.end();
        // Only the viewport element itself is tested, so a scrollbar beside it stays reachable.
        // For a viewport from y 0 to 300, a point at y 350 skips its children, even a row whose
        // rect reaches there.
        const bool childrenReachable = !clipping || element.rect().contains(point_.x, point_.y);
        Element* found = nullptr;
        if (childrenReachable) {
            for (std::size_t i = element.childCount(); i > 0 && found == nullptr; --i) {
                found = in(element.child(i - 1));
            }
        }
        if (scroll != nullptr) {
            viewports_.pop_back();
        }
        if (found != nullptr) {
            return found;
        }
        // Tried after the children, because they are drawn above it.
        if (Raycaster::isTarget(element) && element.rect().contains(point_.x, point_.y) &&
            takesHits(element)) {
            return &element;
        }
        return nullptr;
    }

private:
    static bool takesHits(Element& element) {
        if (!CanvasGroup::blocksRaycastsInHierarchy(element) ||
            !CanvasGroup::isInteractableInHierarchy(element)) {
            return false;
        }
        const Element* handler = Raycaster::clickHandler(element);
        // With no click handler the element still takes the hit, so a plain image that is a
        // raycast target covers what lies below.
        return handler == nullptr || Raycaster::isInteractable(*handler);
    }

    Vec2 point_;
    std::vector<const Element*> viewports_;
};

}  // namespace

Element* Raycaster::hit(const std::vector<Element*>& roots, Vec2 point) {
    // Walked topmost root first; clang 14 cannot read std::views::reverse here.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Element* root = *it;
        if (root == nullptr || !root->isActiveInHierarchy()) {
            continue;
        }
        Search search(point);
        if (Element* found = search.in(*root)) {
            return found;
        }
    }
    return nullptr;
}

bool Raycaster::isTarget(const Element& element) {
    if (isClickable(element) || enabledComponent<ScrollRect>(element) != nullptr) {
        return true;
    }
    const Image* image = enabledComponent<Image>(element);
    if (image != nullptr && image->raycastTarget) {
        return true;
    }
    const Text* text = enabledComponent<Text>(element);
    return text != nullptr && text->raycastTarget;
}

Element* Raycaster::clickHandler(Element& hit) {
    for (Element* e = &hit; e != nullptr; e = e->parent()) {
        if (isClickable(*e)) {
            return e;
        }
    }
    return nullptr;
}

Element* Raycaster::scrollHandler(Element& hit) {
    for (Element* e = &hit; e != nullptr; e = e->parent()) {
        const ScrollRect* scroll = enabledComponent<ScrollRect>(*e);
        // A scroll rect that is not vertical or has no content is passed over, so an outer
        // vertical list can still move.
        if (scroll != nullptr && scroll->vertical() && scroll->content() != nullptr) {
            return e;
        }
    }
    return nullptr;
}

// An element with several of these components needs each enabled one to allow it; a slider is
// judged by canvas groups alone.
bool Raycaster::isInteractable(const Element& handler) {
    if (const Button* button = enabledComponent<Button>(handler)) {
        if (!button->interactable) {
            return false;
        }
    }
    if (const Toggle* toggle = enabledComponent<Toggle>(handler)) {
        if (!toggle->interactable) {
            return false;
        }
    }
    if (const InputField* field = enabledComponent<InputField>(handler)) {
        if (!field->interactable) {
            return false;
        }
    }
    return CanvasGroup::isInteractableInHierarchy(handler);
}

}  // namespace inkvale
