#pragma once

#include <chrono>
#include <functional>

#include "platform/notifications/LocalNotification.h"

namespace inkvale {

// The device's local notifications: shown at a time while the game is away, and reported
// back when the player opens one. One service per Process: app/ binds it with a
// Binding<LocalNotificationService>; game code reaches it through current().
class LocalNotificationService {
public:
    using OpenedHandler = std::function<void(const OpenedNotification&)>;

    virtual ~LocalNotificationService();
    LocalNotificationService() = default;
    LocalNotificationService(const LocalNotificationService&) = delete;
    LocalNotificationService& operator=(const LocalNotificationService&) = delete;

    // Shows `notification` once `after` has passed from now. GameError when it cannot be
    // kept (a write that fails), naming what failed.
    virtual void schedule(const LocalNotification& notification, std::chrono::seconds after) = 0;
    // Drops every notification not shown yet.
    virtual void cancelAll() = 0;
    // The number on the app's icon; -1 clears it.
    virtual void setBadgeNumber(int number) = 0;
    // Who hears of an opened notification; one subscriber, the last one set.
    virtual void setOpenedHandler(OpenedHandler handler) = 0;

    // The service bound in the current Process; GameError naming the port when none is.
    static LocalNotificationService& current();
    // False too when there is no Process.
    static bool isBound();
};

}  // namespace inkvale
