/*
 * Builds beacon events with fixed names and parameter lists, and turns a change of essence into an
 * earn or a spend event. The builders send nothing: each returns an action that logs its event
 * when run. Only reportEssenceChange runs the action itself, so a GameError from the service
 * reaches its caller.
 */
#include "BeaconEventControl.h"

#include <string>

#include "BeaconAnalytics.h"

namespace inkvale {

namespace {

// Copies both views, so the finished action does not depend on the caller's text staying alive.
AnalyticsParameter text(std::string_view name, std::string_view value) {
    return AnalyticsParameter{std::string(name), std::string(value)};
}

AnalyticsParameter number(std::string_view name, std::int64_t value) {
    return AnalyticsParameter{std::string(name), value};
}

}  // namespace

BeaconEventAction BeaconEventControl::appOpen() {
    return BeaconEventAction(std::string(BeaconAnalytics::APP_OPEN), {});
}

BeaconEventAction BeaconEventControl::shopOpen() {
    return BeaconEventAction(std::string(SHOP_OPEN), {});
}

BeaconEventAction BeaconEventControl::tutorialBegin(std::string_view type) {
    return BeaconEventAction(std::string(BeaconAnalytics::TUTORIAL_BEGIN), {text(TYPE, type)});
}

BeaconEventAction BeaconEventControl::tutorialComplete(std::string_view type) {
    return BeaconEventAction(std::string(BeaconAnalytics::TUTORIAL_COMPLETE), {text(TYPE, type)});
}

BeaconEventAction BeaconEventControl::postScore(std::int32_t score) {
    return BeaconEventAction(std::string(BeaconAnalytics::POST_SCORE),
                             {number(BeaconAnalytics::SCORE, score)});
}

BeaconEventAction BeaconEventControl::earnVirtualCurrency(std::int64_t amount,
                                                          std::string_view reason) {
    return BeaconEventAction(std::string(BeaconAnalytics::EARN_VIRTUAL_CURRENCY),
                             {text(BeaconAnalytics::VIRTUAL_CURRENCY_NAME, CURRENCY_NAME),
                              number(BeaconAnalytics::VALUE, amount), text(REASON, reason)});
}

// The item name goes first here, while an earn event starts with the currency name and ends with
// the reason; the service gets the parameters in this order.
BeaconEventAction BeaconEventControl::spendVirtualCurrency(std::int64_t amount,
                                                           std::string_view itemName) {
    return BeaconEventAction(std::string(BeaconAnalytics::SPEND_VIRTUAL_CURRENCY),
                             {text(BeaconAnalytics::ITEM_NAME, itemName),
                              text(BeaconAnalytics::VIRTUAL_CURRENCY_NAME, CURRENCY_NAME),
                              number(BeaconAnalytics::VALUE, amount)});
}

// A change of 50 logs an earn event with value 50 and the context as its reason; -30 logs a spend
// event with value 30 and the context as its item name.
void BeaconEventControl::reportEssenceChange(std::int32_t amount, std::string_view context,
                                             bool loading) {
    // Zero has to stop here, or the else branch below would log it as a spend of 0.
    if (amount == 0 || loading) {
        return;
    }
    if (amount > 0) {
        earnVirtualCurrency(amount, context).run();
    } else {
        // Widened first: the lowest 32-bit amount has no 32-bit negation.
        spendVirtualCurrency(-static_cast<std::int64_t>(amount), context).run();
    }
}

}  // namespace inkvale
