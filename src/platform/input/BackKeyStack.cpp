#include "platform/input/BackKeyStack.h"

#include <algorithm>
#include <utility>

#include "platform/GameError.h"

namespace inkvale {

BackKeyStack::Id BackKeyStack::push(Handler handler) {
    if (!handler) {
        throw GameError("An empty back key handler cannot be pushed");
    }
    const Id id = nextId_++;
    entries_.push_back({id, std::move(handler)});
    return id;
}

bool BackKeyStack::remove(Id id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const Entry& entry) { return entry.id == id; });
    if (it == entries_.end()) {
        return false;
    }
    entries_.erase(it);
    return true;
}

bool BackKeyStack::press() {
    // The ids present now, top first: handlers pushed during the round wait for the next.
    std::vector<Id> ids;
    ids.reserve(entries_.size());
    // Walked newest first; clang 14 cannot read std::views::reverse here.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        ids.push_back(it->id);
    }
    for (const Id id : ids) {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [id](const Entry& entry) { return entry.id == id; });
        if (it == entries_.end()) {
            continue;
        }
        // A copy, because the handler may remove itself and so destroy its original.
        const Handler handler = it->handler;
        if (handler()) {
            return true;
        }
    }
    return false;
}

}  // namespace inkvale
