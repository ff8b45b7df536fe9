#pragma once

#include "platform/notifications/LocalNotification.h"

namespace inkvale {

class LocalNotificationService;

// Pays the gift of a notification the player opened the game through: while the main
// screen is still loading the amount is stacked (paid with the other stacked awards at the
// end of loading), otherwise awarded at once ("С возвращением!"); then PUSH_DATA_SET is set,
// so later sets tell of the stories, and everything pending is cancelled. A story
// notification pays nothing. app/ makes one for the run; it listens from its making.
class LocalPushNotifOpenedControl {
public:
    explicit LocalPushNotifOpenedControl(LocalNotificationService& service);
    ~LocalPushNotifOpenedControl();
    LocalPushNotifOpenedControl(const LocalPushNotifOpenedControl&) = delete;
    LocalPushNotifOpenedControl& operator=(const LocalPushNotifOpenedControl&) = delete;

    // What the service calls; a failure (data without a whole "award") logs (errors)
    // "Error during processing opened notification: " + message.
    static void onNotificationOpened(const OpenedNotification& opened);

private:
    LocalNotificationService& service_;
};

}  // namespace inkvale
