#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdResult.h"
#include "platform/ads/AdvertisingService.h"

namespace inkvale {

// The advertising service for tests. It records what the game asked of it; readiness is
// set by the test; a show ends at once with the next queued result (its own queue first,
// then AdScript's), otherwise it stays pending until the test ends it with finishPending.
class ScriptedAdvertisingService final : public AdvertisingService {
public:
    void initialize(std::string_view accountId, bool testMode) override;
    void setListener(AdvertisingListener* listener) override { listener_ = listener; }
    [[nodiscard]] bool isReady(std::string_view placementId) const override;
    void show(std::string_view placementId) override;

    // --- Scripting ----------------------------------------------------------------------
    void setReady(std::string_view placementId, bool ready);
    // The next show ends with this result as soon as it is asked for.
    void queueResult(AdResult result) { queued_.push_back(result); }
    // Ends the pending show with this result. GameError when none is pending.
    void finishPending(AdResult result);
    // Raises the service's own notices.
    void raiseReady(std::string_view placementId);
    void raiseError(std::string_view message);
    // Ends a show of any placement, pending or not (a late or stray notice).
    void raiseFinished(std::string_view placementId, AdResult result);

    // --- Reading ------------------------------------------------------------------------
    [[nodiscard]] bool initialized() const { return initialized_; }
    [[nodiscard]] const std::string& accountId() const { return accountId_; }
    [[nodiscard]] bool testMode() const { return testMode_; }
    [[nodiscard]] AdvertisingListener* listener() const { return listener_; }
    // Placement ids in the order they were shown.
    [[nodiscard]] const std::vector<std::string>& shows() const { return shows_; }
    [[nodiscard]] const std::optional<std::string>& pending() const { return pending_; }

private:
    AdvertisingListener* listener_ = nullptr;
    bool initialized_ = false;
    std::string accountId_;
    bool testMode_ = false;
    std::set<std::string, std::less<>> ready_;
    std::deque<AdResult> queued_;
    std::vector<std::string> shows_;
    std::optional<std::string> pending_;
};

}  // namespace inkvale
