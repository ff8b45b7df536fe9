/*
 * Forwards the catalogue's rating calls to RateUsControl and ChooseRatingWindow, and answers the
 * online question from InternetChecker.
 */
#include "rating/RatingRatePrompts.h"

#include <exception>
#include <utility>

#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "rating/ChooseRatingWindow.h"
#include "rating/RateUsControl.h"
#include "server/InternetChecker.h"

namespace inkvale {

bool RatingRatePrompts::isTimeToOfferRateUs() {
    return RateUsControl::isTimeToOfferRateUs();
}

bool RatingRatePrompts::refreshIsOnline() {
    try {
        InternetChecker::updateInternetStatus(ONLINE_CHECK_SECONDS);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Can't refresh the connection status for the rate us offer", failure);
        // Returns here instead of reading the status below, so an earlier online result is not
        // reported after a check that could not start.
        return false;
    }
    return InternetChecker::internetAvailable();
}

void RatingRatePrompts::showOffer(std::string_view parentName) {
    RateUsControl::showOffer(parentName);
}

void RatingRatePrompts::requestPlayerToRate(std::string_view parentName, std::string_view title,
                                            RatingCallback onOk, RatingCallback onClose) {
    // The callbacks are moved into the window's call, so they must not be used here afterwards.
    ChooseRatingWindow::requestPlayerToRate(SceneManager::current().find(parentName), title,
                                            std::move(onOk), std::move(onClose));
}

}  // namespace inkvale
