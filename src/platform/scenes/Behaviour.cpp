/*
 * Turns activity news from the element tree into onEnable and onDisable calls, with flags deciding
 * which news still counts. News that arrives before wake is dropped; wake then sends the current
 * state down the same path as later changes, and runDestroy ends that path for good.
 */
#include "platform/scenes/Behaviour.h"

#include "platform/elements/Element.h"
#include "platform/loop/RoutineRunner.h"

namespace inkvale {

Behaviour::Behaviour() : life_(std::make_shared<const int>(0)) {}

Behaviour::~Behaviour() = default;

RoutineRunner& Behaviour::routines() {
    if (routines_ == nullptr) {
        routines_ = std::make_unique<RoutineRunner>();
    }
    return *routines_;
}

// An inactive or destroyed ancestor is enough to stop the behaviour, so the walk starts at its own
// element and goes up to the root.
bool Behaviour::isRunning() const {
    if (destroyed_ || !enabled()) {
        return false;
    }
    for (const Element* e = &element(); e != nullptr; e = e->parent()) {
        if (e->isDestroyed() || !e->activeSelf()) {
            return false;
        }
    }
    return true;
}

void Behaviour::onActiveInHierarchyChanged(bool active) {
    // Before the scene is complete nothing is told; afterwards the flag keeps repeated news
    // (a subtree enabled while its parent is being enabled) from calling twice.
    if (!awake_ || destroyed_ || active == enabledNow_) {
        return;
    }
    enabledNow_ = active;
    if (active) {
        onEnable();
    } else {
        onDisable();
    }
}

void Behaviour::wake(bool activeInHierarchy) {
    if (awake_) {
        return;
    }
    awake_ = true;
    onActiveInHierarchyChanged(activeInHierarchy);
}

// The flag is set first, so hasStarted is already true inside start() and stays true if start()
// throws.
void Behaviour::runStart() {
    started_ = true;
    start();
}

void Behaviour::runDestroy() {
    if (destroyed_) {
        return;
    }
    if (enabledNow_) {
        enabledNow_ = false;
        onDisable();
    }
    // Set only after onDisable, which therefore still sees a behaviour that is not destroyed;
    // onDestroy sees it destroyed, with its routines stopped.
    destroyed_ = true;
    if (routines_ != nullptr) {
        routines_->stop();
    }
    onDestroy();
}

}  // namespace inkvale
