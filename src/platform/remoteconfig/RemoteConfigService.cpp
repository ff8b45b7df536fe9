/*
 * Keeps two lists of handlers, one for each notice, and calls them in order when an implementation
 * raises that notice. Both lists draw their ids from one counter, so unsubscribe can search the
 * two with the same id and compare the total count before and after.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <algorithm>

namespace inkvale {

RemoteConfigService::SubscriptionId RemoteConfigService::onUpdated(Updated handler) {
    const SubscriptionId id = nextId_++;
    updated_.emplace_back(id, std::move(handler));
    return id;
}

RemoteConfigService::SubscriptionId RemoteConfigService::onCompleted(Completed handler) {
    const SubscriptionId id = nextId_++;
    completed_.emplace_back(id, std::move(handler));
    return id;
}

bool RemoteConfigService::unsubscribe(SubscriptionId id) {
    const auto matches = [id](const auto& entry) { return entry.first == id; };
    const std::size_t before = subscriptionCount();
    updated_.erase(std::remove_if(updated_.begin(), updated_.end(), matches), updated_.end());
    completed_.erase(std::remove_if(completed_.begin(), completed_.end(), matches),
                     completed_.end());
    return subscriptionCount() != before;
}

void RemoteConfigService::raiseUpdated() const {
    // A handler removed by an earlier one in the same round is still called, since the copy holds
    // it; one added during the round waits for the next.
    const auto handlers = updated_;
    for (const auto& entry : handlers) {
        // Calling an empty std::function would throw bad_function_call and cut off the handlers
        // after it.
        if (entry.second) {
            entry.second();
        }
    }
}

void RemoteConfigService::raiseCompleted(bool wasUpdatedFromServer, bool settingsChanged,
                                         int serverResponse) const {
    const auto handlers = completed_;
    for (const auto& entry : handlers) {
        if (entry.second) {
            entry.second(wasUpdatedFromServer, settingsChanged, serverResponse);
        }
    }
}

}  // namespace inkvale
