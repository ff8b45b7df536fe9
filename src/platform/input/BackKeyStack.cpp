#include "platform/input/BackKeyStack.h"

#include <utility>

#include "platform/GameError.h"

namespace inkvale {

BackKeyStack::Id BackKeyStack::push(Handler handler) {
    if (!handler) {
        throw GameError("An empty back key handler cannot be pushed");
    }
    return handlers_.add(std::move(handler));
}

bool BackKeyStack::remove(Id id) {
    return handlers_.remove(id);
}

bool BackKeyStack::press() {
    // Newest first; handlers pushed during the round wait for the next press.
    return handlers_.visit(true, [](const Handler& handler) { return handler(); });
}

}  // namespace inkvale
