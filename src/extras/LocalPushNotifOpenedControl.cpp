/*
 * Turns an opened notification into its gift. The constructor registers a static handler with the
 * service and the destructor takes it off again. The handler pays first, then records the gift as
 * collected, then cancels the pending set; a failure at one step skips the later ones and is
 * logged.
 */
#include "extras/LocalPushNotifOpenedControl.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <string>

#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "extras/LocalPushNotifControl.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "platform/notifications/LocalNotificationService.h"

namespace inkvale {

namespace {

std::int32_t awardOf(const std::map<std::string, std::string>& data) {
    const auto found = data.find(std::string(LocalPushNotifControl::CONTENT_AWARD_NAME));
    if (found == data.end()) {
        throw GameError("the notification's data has no \"award\"");
    }
    const std::string& text = found->second;
    std::int32_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // Parsing stops quietly at the first character that is no digit, so "50x" gives 50 without an
    // error; comparing the end catches that. Empty and overflowing text set the error, and "-5"
    // parses but fails the sign check. Zero passes.
    if (error != std::errc() || end != text.data() + text.size() || amount < 0) {
        throw GameError("the notification's \"award\" is no whole amount: '" + text + "'");
    }
    return amount;
}

}  // namespace

LocalPushNotifOpenedControl::LocalPushNotifOpenedControl(LocalNotificationService& service)
    : service_(service) {
    service_.setOpenedHandler(&LocalPushNotifOpenedControl::onNotificationOpened);
}

LocalPushNotifOpenedControl::~LocalPushNotifOpenedControl() {
    // The reference is used here once more, so the service must outlive this object.
    service_.setOpenedHandler(nullptr);
}

void LocalPushNotifOpenedControl::onNotificationOpened(const OpenedNotification& opened) {
    try {
        if (opened.actionId) {
            SimpleLogger::Log(LogType::DEBUG, "Action ID: " + *opened.actionId);
        }
        SimpleLogger::Log(LogType::DEBUG, std::string("Is app in foreground: ") +
                                              (opened.appInForeground ? "True" : "False"));
        if (opened.content.userData) {
            const std::int32_t amount = awardOf(*opened.content.userData);
            if (GameControl::isLoading()) {
                AwardControl::stackPlayerAward(amount);
            } else {
                AwardControl::awardPlayer("С возвращением!", amount, "LocalPushEntry", true);
            }
            // Set only after the award went through: if paying throws, the flag stays unset and
            // later sets still offer gifts.
            PrefsControl::saveLocalPlayerPref(PrefsEnum::PUSH_DATA_SET, true);
        }
        LocalPushNotifControl::cancelAll();
    } catch (const std::exception& failure) {
        SimpleLogger::Log(
            LogType::ERRORS,
            std::string("Error during processing opened notification: ") + failure.what());
    }
}

}  // namespace inkvale
