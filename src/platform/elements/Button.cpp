/*
 * Keeps click and long-press handlers in two separate lists and runs one list per call, leaving it
 * to the caller to ask isInteractable first.
 */
#include "platform/elements/Button.h"

#include <utility>

#include "platform/elements/CanvasGroup.h"

namespace inkvale {

Button::HandlerId Button::addClickHandler(std::function<void()> handler) {
    return handlers_.add(std::move(handler));
}

bool Button::removeClickHandler(HandlerId id) {
    return handlers_.remove(id);
}

void Button::removeAllClickHandlers() {
    // Long-press handlers stay, as they live in the other list.
    handlers_.clear();
}

void Button::click() {
    handlers_.invoke();
}

Button::HandlerId Button::addLongPressHandler(std::function<void()> handler) {
    return longPressHandlers_.add(std::move(handler));
}

void Button::longPress() {
    longPressHandlers_.invoke();
}

bool Button::isInteractable() const {
    // The button's own flag is tested first, so the walk up the ancestors is skipped when it is
    // false.
    return interactable && CanvasGroup::isInteractableInHierarchy(element());
}

}  // namespace inkvale
