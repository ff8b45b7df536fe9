/*
 * Pushes one handler onto the back key stack and removes it by its id, where 0 means none is held.
 */
#include "platform/input/BackKeyHold.h"

#include <utility>

#include "platform/input/InputSystem.h"

namespace inkvale {

void BackKeyHold::hold(BackKeyStack::Handler handler) {
    if (id_ == 0 && InputSystem::exists()) {
        id_ = InputSystem::current().backKey().push(std::move(handler));
    }
}

void BackKeyHold::release() {
    // The input system may already be gone; then the id is just forgotten.
    if (id_ != 0 && InputSystem::exists()) {
        InputSystem::current().backKey().remove(id_);
    }
    id_ = 0;
}

}  // namespace inkvale
