#pragma once

#include <cstdint>
#include <string_view>

#include "platform/notifications/LocalNotification.h"

namespace inkvale {

// The notifications that bring the player back while the game is away: one when the ink
// bottle will be full again, then a series over the next days that promises an essence gift
// until the player has collected one (the local preference PUSH_DATA_SET), and after that
// tells of the stories. All go through the bound LocalNotificationService; the main screen
// schedules the set when the game loses focus or quits and cancels it when it comes back, so
// only the latest set is ever pending. Without a bound service nothing is scheduled.
class LocalPushNotifControl {
public:
    static constexpr std::string_view CONTENT_AWARD_NAME = "award";
    static constexpr std::int64_t SECONDS_PER_DAY = std::int64_t{24} * 60 * 60;

    static constexpr std::string_view INK_TITLE = "Чернила восстановились";
    static constexpr std::string_view INK_BODY = "Inkvale - приключения ждут!";
    static constexpr std::string_view AWARD_BODY = "Просто зайди по уведомлению и получи награду";

    // Cancels what is pending, then schedules the ink notification and the series.
    static void createLocalPushNotifications();
    static void cancelAll();

    // Nothing with gold ink or a full bottle; otherwise due when the bottle is full.
    static void createNotificationAboutInksRefil();
    // "{amount} эссенци{я|и|й} в подарок!" after `days`, carrying the amount under "award".
    static void createLocalPushWithAward(int days, std::int32_t amount);
    // A story notification after `days`, without data.
    static void createLocalPush(int days, std::string_view title, std::string_view text);
    static void scheduleLocalNotification(const LocalNotification& notification,
                                          std::int64_t seconds);
    static LocalNotification prepareNotificationContent(std::string_view title,
                                                        std::string_view subtitle,
                                                        std::string_view body);
};

}  // namespace inkvale
