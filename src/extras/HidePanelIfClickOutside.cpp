#include "HidePanelIfClickOutside.h"

#include <cstddef>
#include <vector>

#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Element.h"
#include "platform/input/InputSystem.h"

namespace inkvale {

namespace {

// Whether `hit` is drawn over `panel`: in another tree (a canvas of its own), or after the
// panel among the children where their paths part.
bool drawnOver(const Element& hit, const Element& panel) {
    std::vector<const Element*> hitPath;
    for (const Element* at = &hit; at != nullptr; at = at->parent()) {
        hitPath.insert(hitPath.begin(), at);
    }
    std::vector<const Element*> panelPath;
    for (const Element* at = &panel; at != nullptr; at = at->parent()) {
        panelPath.insert(panelPath.begin(), at);
    }
    if (hitPath.front() != panelPath.front()) {
        return true;
    }
    for (std::size_t i = 1; i < hitPath.size() && i < panelPath.size(); ++i) {
        if (hitPath[i] != panelPath[i]) {
            return hitPath[i]->siblingIndex() > panelPath[i]->siblingIndex();
        }
    }
    return false;
}

bool isOrIsInside(const Element* element, const std::string& name) {
    for (const Element* at = element; at != nullptr; at = at->parent()) {
        if (at->name() == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

void HidePanelIfClickOutside::start() {
    Element* holder = settings().element("animator");
    if (holder == nullptr) {
        holder = &element();
    }
    animator_ = holder->get<Animator>();
    if (animator_ == nullptr) {
        throw GameError("HidePanelIfClickOutside on '" + element().name() + "': '" +
                        holder->name() + "' has no animator");
    }
    toggle_ = settings().text("toggle", "");
}

void HidePanelIfClickOutside::update() {
    if (!InputSystem::exists()) {
        return;
    }
    const InputSystem& input = InputSystem::current();
    const bool pressed = input.isPressed();
    const bool pressBegan = pressed && !wasPressed_;
    wasPressed_ = pressed;
    if (!pressBegan || !animator_->getBool(IS_SHOWING)) {
        return;
    }
    const Vec2 point = input.lastPointerPosition();
    if (element().rect().contains(point.x, point.y)) {
        return;
    }
    const Element* hit = input.elementAt(point);
    if (!toggle_.empty() && isOrIsInside(hit, toggle_)) {
        return;
    }
    // A press on something shown over the panel (a dialog it opened, a toast) is on that,
    // not beside the panel.
    if (hit != nullptr && drawnOver(*hit, element())) {
        return;
    }
    animator_->setBool(IS_SHOWING, false);
}

}  // namespace inkvale
