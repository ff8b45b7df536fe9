/*
 * Bridges callers that want an ad shown and the advertising service that answers later through
 * listener calls. Both show methods wrap the caller's actions with reporting and hand them to
 * show, which stores them beside the awaited placement id and starts the ad. onAdFinished matches
 * the result to that id, clears the stored set and runs at most one action.
 */
#include "shop/PartnerAdControl.h"

#include <utility>

#include "catalogue/LocalDateTimeText.h"
#include "persistence/PrefsControl.h"
#include "platform/ads/AdvertisingService.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"
#include "server/AnalyticsClient.h"

namespace inkvale {

namespace {

void sendAdShown(std::string_view questName, std::string_view author, std::string_view placement,
                 std::string_view type) {
    AnalyticsClient::sendEvent(EventEnum::ad_shown, {{"questName", std::string(questName)},
                                                     {"author", std::string(author)},
                                                     {"placement", std::string(placement)},
                                                     {"type", std::string(type)}});
}

}  // namespace

// The listener is set before initialize, so calls the service makes during initialisation already
// arrive here.
PartnerAdControl::PartnerAdControl(AdvertisingService& service, bool testMode)
    : service_(service), instance_(*this) {
    service_.setListener(this);
    service_.initialize(ADS_ACCOUNT_ID, testMode);
}

// The service outlives this control, so it must not keep a pointer to it.
PartnerAdControl::~PartnerAdControl() {
    service_.setListener(nullptr);
}

PartnerAdControl* PartnerAdControl::instance() {
    return Binding<PartnerAdControl>::bound();
}

void PartnerAdControl::showAd(PlacementEnum placement, std::string_view questName,
                              std::string_view author, Action finished, Action failed,
                              Action skipped) {
    const std::string name(toString(placement));
    // Wraps an action so that the event goes out first, even when the action is empty. The texts
    // are copied into strings because the result may come after the caller's views are gone.
    auto shown = [quest = std::string(questName), by = std::string(author), name](Action then) {
        return [quest, by, name, then = std::move(then)] {
            sendAdShown(quest, by, name, "5");
            if (then) {
                then();
            }
        };
    };
    // The failed action is passed unwrapped, so a failed ad sends no ad_shown.
    show(name, shown(std::move(finished)), std::move(failed), shown(std::move(skipped)));
}

void PartnerAdControl::showRewardedAd(Action finished, Action failed, Action skipped) {
    // The caller's action runs before the new time is saved, so it still sees the previous value
    // of the preference. Skipped and failed are passed on as they are: neither saves a time nor
    // sends the event.
    auto rewarded = [then = std::move(finished)] {
        if (then) {
            then();
        }
        PrefsControl::savePlayerPref(
            PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME,
            LocalDateTimeText::format(std::chrono::floor<std::chrono::seconds>(
                GameLoop::current().timeSource().localNow().wallClock())));
        sendAdShown("", "", toString(PlacementEnum::rewardedVideo), "3");
    };
    show(toString(PlacementEnum::rewardedVideo), std::move(rewarded), std::move(failed),
         std::move(skipped));
}

bool PartnerAdControl::isRewardedAdReady() const {
    return service_.isReady(toString(PlacementEnum::rewardedVideo));
}

// The id and the actions are stored before the service is called, so a result delivered from
// within that call finds them.
void PartnerAdControl::show(std::string_view placementId, Action finished, Action failed,
                            Action skipped) {
    SimpleLogger::Log("Showing ad with placement=" + std::string(placementId));
    pending_ = std::string(placementId);
    finished_ = std::move(finished);
    failed_ = std::move(failed);
    skipped_ = std::move(skipped);
    service_.show(placementId);
}

void PartnerAdControl::onAdReady(std::string_view placementId) {
    SimpleLogger::Log("Ad is ready: placement=" + std::string(placementId));
}

// Leaves the awaited show as it is: its actions stay stored until onAdFinished takes them or
// another show replaces them.
void PartnerAdControl::onAdError(std::string_view message) {
    SimpleLogger::Log("Advertising service error: " + std::string(message));
}

void PartnerAdControl::onAdStarted(std::string_view placementId) {
    SimpleLogger::Log("Ad started: placement=" + std::string(placementId));
}

void PartnerAdControl::onAdFinished(std::string_view placementId, AdResult result) {
    // If show B replaced show A, a late result for A stops here and B's actions stay stored. A
    // second result for a show already answered stops here too, because the id was cleared.
    if (!pending_ || *pending_ != placementId) {
        SimpleLogger::Log("Ad result " + std::string(toString(result)) + " for placement=" +
                          std::string(placementId) + " that is not being shown; ignored");
        return;
    }
    pending_.reset();
    // Taken out before running, so an action that shows the next ad keeps that one's set.
    Action finished = std::move(finished_);
    Action failed = std::move(failed_);
    Action skipped = std::move(skipped_);
    // A moved-from std::function has an unspecified value, so the members are emptied explicitly.
    finished_ = nullptr;
    failed_ = nullptr;
    skipped_ = nullptr;
    Action* action = nullptr;
    switch (result) {
        case AdResult::Failed:
            SimpleLogger::Log("The ad failed to be shown.");
            action = &failed;
            break;
        case AdResult::Skipped:
            SimpleLogger::Log("The ad was skipped before reaching the end.");
            action = &skipped;
            break;
        case AdResult::Finished:
            SimpleLogger::Log("The ad was successfully shown.");
            action = &finished;
            break;
    }
    // Callers may pass empty actions, and calling an empty std::function would throw.
    if (action != nullptr && *action) {
        (*action)();
    }
}

}  // namespace inkvale
