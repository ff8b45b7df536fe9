/*
 * Plays a store from a script. purchase() picks an answer and either raises the event before it
 * returns or parks the name in waiting_, from which completeWaiting() and failWaiting() take the
 * oldest. Those paths and redeemPromoCode() end in complete() or fail(), which tests may also call
 * directly. Requests, ownership questions and initialize() calls are recorded along the way.
 */
#include "platform/purchases/ScriptedPurchaseService.h"

#include <algorithm>
#include <utility>

#include "platform/GameError.h"

namespace inkvale {

// Names are not checked for repeats; product() returns the first match.
void ScriptedPurchaseService::addProduct(StoreProduct product) {
    products_.push_back(std::move(product));
}

void ScriptedPurchaseService::addProduct(std::string_view name, std::string_view description) {
    StoreProduct product;
    product.name = std::string(name);
    product.localizedTitle = std::string(name);
    product.localizedDescription = std::string(description);
    product.isoCurrencyCode = "RUB";
    products_.push_back(std::move(product));
}

void ScriptedPurchaseService::initialize() {
    // Counted before the failure check, so failed tries count too.
    ++initializeCalls_;
    if (!initializeFailure_.empty()) {
        initialized_ = false;
        throw GameError(initializeFailure_);
    }
    initialized_ = true;
}

std::vector<StoreProduct> ScriptedPurchaseService::allProducts() const {
    return initialized_ ? products_ : std::vector<StoreProduct>{};
}

std::optional<StoreProduct> ScriptedPurchaseService::product(std::string_view name) const {
    const auto it = std::find_if(products_.begin(), products_.end(),
                                 [name](const StoreProduct& p) { return p.name == name; });
    if (it == products_.end()) {
        return std::nullopt;
    }
    return *it;
}

StoreProduct ScriptedPurchaseService::productOrName(std::string_view name) const {
    if (std::optional<StoreProduct> found = product(name)) {
        return *found;
    }
    StoreProduct bare;
    bare.name = std::string(name);
    return bare;
}

void ScriptedPurchaseService::purchase(std::string_view name) {
    requests_.emplace_back(name);
    // With a standing Wait and a next Fail, the first purchase fails and the second waits. The
    // next answer is cleared before any event is raised, so a handler that buys again gets the
    // standing one.
    const Answer answer = next_.value_or(standing_);
    next_.reset();
    switch (answer) {
        case Answer::Wait:
            waiting_.emplace_back(name);
            break;
        case Answer::Complete:
            complete(name);
            break;
        case Answer::Fail:
            fail(name);
            break;
    }
}

void ScriptedPurchaseService::completeWaiting() {
    if (waiting_.empty()) {
        throw GameError("No purchase is waiting for an answer");
    }
    // Moved out and popped before the event, so a handler that buys or answers again meets a queue
    // without this purchase.
    const std::string name = std::move(waiting_.front());
    waiting_.pop_front();
    complete(name);
}

void ScriptedPurchaseService::failWaiting() {
    if (waiting_.empty()) {
        throw GameError("No purchase is waiting for an answer");
    }
    const std::string name = std::move(waiting_.front());
    waiting_.pop_front();
    fail(name);
}

// Asking uses nothing up: a name set as owned answers true until setOwned() changes it.
bool ScriptedPurchaseService::isProductOwned(std::string_view name) {
    queries_.emplace_back(name);
    const auto it = owned_.find(name);
    return it != owned_.end() && it->second;
}

void ScriptedPurchaseService::setOwned(std::string_view name, bool owned) {
    owned_.insert_or_assign(std::string(name), owned);
}

void ScriptedPurchaseService::redeemPromoCode(std::string_view code) {
    // Any product of the catalogue passes as a code, since products here carry no kind.
    if (!product(code)) {
        throw GameError("The store has no promo code " + std::string(code));
    }
    complete(code);
}

std::size_t ScriptedPurchaseService::complete(std::string_view name) {
    return raiseCompleted(productOrName(name));
}

std::size_t ScriptedPurchaseService::fail(std::string_view name) {
    return raiseFailed(productOrName(name));
}

}  // namespace inkvale
