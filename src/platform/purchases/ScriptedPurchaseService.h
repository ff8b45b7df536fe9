#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/purchases/PurchaseService.h"

namespace inkvale {

// The purchase service of tests: a catalogue given in code, purchases that wait until the
// test answers them (or answered at once by a scripted answer), ownership set by hand, and
// events raised for purchases the game did not start.
class ScriptedPurchaseService final : public PurchaseService {
public:
    enum class Answer { Wait, Complete, Fail };

    // Initialised, with an empty catalogue.
    ScriptedPurchaseService() = default;

    void addProduct(StoreProduct product);
    // A product with only its name and description, for bundles.
    void addProduct(std::string_view name, std::string_view description = "");
    void setInitialized(bool initialized) { initialized_ = initialized; }
    // initialize() fails with this text from now on (empty: it succeeds).
    void failInitializeWith(std::string message) { initializeFailure_ = std::move(message); }

    void initialize() override;
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] std::vector<StoreProduct> allProducts() const override;
    [[nodiscard]] std::optional<StoreProduct> product(std::string_view name) const override;

    // Records the request; then answers as scripted (the next answer once, else the
    // standing one). A waiting purchase is answered by completeWaiting()/failWaiting().
    void purchase(std::string_view name) override;
    void setStandingAnswer(Answer answer) { standing_ = answer; }
    void setNextAnswer(Answer answer) { next_ = answer; }
    // Answer the oldest waiting purchase. GameError when none waits.
    void completeWaiting();
    void failWaiting();
    [[nodiscard]] std::size_t waitingCount() const { return waiting_.size(); }

    // Asked ownership is recorded; the answer is what setOwned said (false otherwise).
    [[nodiscard]] bool isProductOwned(std::string_view name) override;
    void setOwned(std::string_view name, bool owned);

    // Raises completed for the code's product. GameError when the catalogue lacks it.
    void redeemPromoCode(std::string_view code) override;

    // A completed or failed event nobody asked for (a promotion, a leftover purchase); a
    // name outside the catalogue goes out with only its name.
    std::size_t complete(std::string_view name);
    std::size_t fail(std::string_view name);

    [[nodiscard]] const std::vector<std::string>& purchaseRequests() const { return requests_; }
    [[nodiscard]] const std::vector<std::string>& ownershipQueries() const { return queries_; }
    [[nodiscard]] int initializeCalls() const { return initializeCalls_; }

private:
    [[nodiscard]] StoreProduct productOrName(std::string_view name) const;

    std::vector<StoreProduct> products_;
    std::map<std::string, bool, std::less<>> owned_;
    std::deque<std::string> waiting_;
    std::vector<std::string> requests_;
    std::vector<std::string> queries_;
    std::string initializeFailure_;
    std::optional<Answer> next_;
    Answer standing_ = Answer::Wait;
    int initializeCalls_ = 0;
    bool initialized_ = true;
};

}  // namespace inkvale
