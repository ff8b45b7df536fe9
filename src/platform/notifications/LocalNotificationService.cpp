/*
 * Looks up the notification service bound in the current Process.
 */
#include "platform/notifications/LocalNotificationService.h"

#include "platform/Binding.h"
#include "platform/Process.h"

namespace inkvale {

LocalNotificationService::~LocalNotificationService() = default;

LocalNotificationService& LocalNotificationService::current() {
    return Binding<LocalNotificationService>::current();
}

bool LocalNotificationService::isBound() {
    // The order matters: && keeps bound() from being called when there is no Process.
    return Process::exists() && Binding<LocalNotificationService>::bound() != nullptr;
}

}  // namespace inkvale
