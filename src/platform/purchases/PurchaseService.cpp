/*
 * Keeps the purchase handlers and calls them when an event is raised. Completed and failed
 * handlers share one list, told apart by a flag, and the methods for each kind are thin entries to
 * subscribe and raise. There is no locking: the list relies on being used from the main thread,
 * where events are raised.
 */
#include "platform/purchases/PurchaseService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/GameError.h"

namespace inkvale {

PurchaseService::SubscriptionId PurchaseService::onPurchaseCompleted(ProductHandler handler) {
    return subscribe(true, std::move(handler));
}

PurchaseService::SubscriptionId PurchaseService::onPurchaseFailed(ProductHandler handler) {
    return subscribe(false, std::move(handler));
}

PurchaseService::SubscriptionId PurchaseService::subscribe(bool completed, ProductHandler handler) {
    if (!handler) {
        throw GameError(std::string("An empty purchase ") + (completed ? "completed" : "failed") +
                        " handler cannot be subscribed");
    }
    // Ids count up and are not reused after an unsubscribe, so an id kept too long cannot remove
    // someone else's handler.
    const SubscriptionId id = nextId_++;
    subscriptions_.push_back(Subscription{id, completed, std::move(handler)});
    return id;
}

bool PurchaseService::unsubscribe(SubscriptionId id) {
    const auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                 [id](const Subscription& s) { return s.id == id; });
    if (it == subscriptions_.end()) {
        return false;
    }
    // erase keeps the order of the remaining entries, on which the order of calls depends.
    subscriptions_.erase(it);
    return true;
}

std::size_t PurchaseService::completedListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(subscriptions_.begin(), subscriptions_.end(),
                      [](const Subscription& s) { return s.completed; }));
}

std::size_t PurchaseService::raiseCompleted(const StoreProduct& product) {
    return raise(true, product);
}

std::size_t PurchaseService::raiseFailed(const StoreProduct& product) {
    return raise(false, product);
}

std::size_t PurchaseService::raise(bool completed, const StoreProduct& product) {
    // Ids, not the list itself: a handler may subscribe or unsubscribe while it runs.
    std::vector<SubscriptionId> ids;
    for (const Subscription& s : subscriptions_) {
        if (s.completed == completed) {
            ids.push_back(s.id);
        }
    }
    std::size_t called = 0;
    std::exception_ptr firstFailure;
    for (const SubscriptionId id : ids) {
        // Looked up afresh for each id, because an earlier handler may have removed the entry or
        // made the vector reallocate, which invalidates iterators. With ids 1, 2 and 3, where
        // handler 1 removes 2, handlers 1 and 3 run and the result is 2.
        const auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                     [id](const Subscription& s) { return s.id == id; });
        if (it == subscriptions_.end()) {
            continue;
        }
        // A copy: the handler may unsubscribe itself.
        const ProductHandler handler = it->handler;
        ++called;
        try {
            handler(product);
        } catch (...) {
            // Only the first failure is kept; later ones are dropped, since a single exception can
            // be rethrown.
            if (!firstFailure) {
                firstFailure = std::current_exception();
            }
        }
    }
    // Waits until the loop is over so that one failing handler does not hide the event from the
    // rest; the caller then gets the exception instead of a count.
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
    return called;
}

}  // namespace inkvale
