/*
 * Records what is scheduled and plays back its opening without any clock: the delay is stored but
 * not counted down. Entries stay in pending_ until cancelAll or an open by index removes them, and
 * both forms of open report to the same handler.
 */
#include "platform/notifications/ScriptedNotificationService.h"

#include <string>
#include <utility>

#include "platform/GameError.h"

namespace inkvale {

void ScriptedNotificationService::schedule(const LocalNotification& notification,
                                           std::chrono::seconds after) {
    pending_.push_back({notification, after});
}

void ScriptedNotificationService::cancelAll() {
    pending_.clear();
    // Counts calls, so cancelling an empty list adds one too.
    ++cancels_;
}

void ScriptedNotificationService::open(std::size_t index, bool appInForeground,
                                       std::optional<std::string> actionId) {
    if (index >= pending_.size()) {
        throw GameError("No pending notification " + std::to_string(index) + " (" +
                        std::to_string(pending_.size()) + " pending)");
    }
    // Copied out before the erase, so the handler gets its own content and may schedule or cancel
    // without disturbing it.
    OpenedNotification opened{pending_[index].notification, std::move(actionId), appInForeground};
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    if (handler_) {
        handler_(opened);
    }
}

void ScriptedNotificationService::open(const LocalNotification& notification,
                                       bool appInForeground) {
    if (handler_) {
        handler_(OpenedNotification{notification, std::nullopt, appInForeground});
    }
}

}  // namespace inkvale
