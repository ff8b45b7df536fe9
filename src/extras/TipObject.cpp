/*
 * Holds the content of one tip and finds its two elements on demand. Names are looked up through
 * SceneManager at each call, while elements given directly are kept in ElementRefs. The
 * constructors decide what is marked when no highlighting name is given, and click() passes a tap
 * on to the target's button.
 */
#include "TipObject.h"

#include <utility>

#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/input/ElementRef.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

void clickButtonOf(Element& element) {
    Button* button = element.get<Button>();
    if (button == nullptr) {
        throw GameError("The tip's target '" + element.name() + "' has no button");
    }
    // Passed on as the player's own tap: a button that takes no taps (a story not out yet)
    // ignores it.
    if (button->isInteractable()) {
        button->click();
    }
}

Element* findByName(const std::string& name) {
    return SceneManager::current().find(name);
}

}  // namespace

TipObject::TipObject(std::string helpText, std::optional<std::string> targetObject,
                     std::string highlightingObject, float tipSleep, bool isClickableFlag,
                     SmileEnum smile)
    : helpText_(std::move(helpText)),
      targetObject_(std::move(targetObject)),
      highlightingObject_(std::move(highlightingObject)),
      tipSleep_(tipSleep),
      isClickableFlag_(isClickableFlag),
      smile_(smile),
      targetElement_(std::make_unique<ElementRef>()),
      highlightedElement_(std::make_unique<ElementRef>()) {
    // The target's name is copied once, here: a later setTargetObject() changes what is clicked
    // but not what is marked.
    if (highlightingObject_.empty() && targetObject_) {
        highlightingObject_ = *targetObject_;
    }
}

TipObject::TipObject(std::string helpText, Element& targetElement, std::string highlightingObject,
                     float tipSleep, bool isClickableFlag, SmileEnum smile)
    : helpText_(std::move(helpText)),
      highlightingObject_(std::move(highlightingObject)),
      tipSleep_(tipSleep),
      isClickableFlag_(isClickableFlag),
      smile_(smile),
      targetElement_(std::make_unique<ElementRef>()),
      highlightedElement_(std::make_unique<ElementRef>()) {
    targetElement_->reset(&targetElement);
    // With a highlighting name the reference stays empty, and getHighlightingObject() goes by the
    // name.
    if (highlightingObject_.empty()) {
        highlightedElement_->reset(&targetElement);
    }
}

// Defined here because the header only declares ElementRef, and deleting one through unique_ptr
// needs its full type.
TipObject::~TipObject() = default;
TipObject::TipObject(TipObject&&) noexcept = default;
TipObject& TipObject::operator=(TipObject&&) noexcept = default;

void TipObject::click() const {
    // The pointer itself is null in a tip that has been moved from.
    if (Element* target = targetElement_ ? targetElement_->get() : nullptr; target != nullptr) {
        clickButtonOf(*target);
    }
    // Both steps can run: a clickable tip built with an element and later named through
    // setTargetObject() clicks the element first, then the named one.
    if (isClickableFlag_ && targetObject_) {
        Element* named = findByName(*targetObject_);
        if (named == nullptr) {
            throw GameError("The tip's target '" + *targetObject_ + "' is not on the screen");
        }
        clickButtonOf(*named);
    }
}

Element* TipObject::getTargetObject() const {
    // A name set later wins over the element given, even when the lookup finds nothing and returns
    // null.
    if (targetObject_) {
        return findByName(*targetObject_);
    }
    return targetElement_ ? targetElement_->get() : nullptr;
}

Element* TipObject::getHighlightingObject() const {
    if (!highlightingObject_.empty()) {
        return findByName(highlightingObject_);
    }
    return highlightedElement_ ? highlightedElement_->get() : nullptr;
}

}  // namespace inkvale
