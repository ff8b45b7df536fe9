#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotificationService.h"

namespace inkvale {

// The fake for tests: shows nothing, keeps what is pending with the delay it was given, and
// opens a notification when the test says so, as the player tapping it would.
class ScriptedNotificationService final : public LocalNotificationService {
public:
    struct Pending {
        LocalNotification notification;
        std::chrono::seconds after{0};
    };

    void schedule(const LocalNotification& notification, std::chrono::seconds after) override;
    void cancelAll() override;
    void setBadgeNumber(int number) override { badge_ = number; }
    void setOpenedHandler(OpenedHandler handler) override { handler_ = std::move(handler); }

    [[nodiscard]] const std::vector<Pending>& pending() const { return pending_; }
    [[nodiscard]] int badge() const { return badge_; }
    [[nodiscard]] int cancelCount() const { return cancels_; }

    // Opens the pending notification at `index` (it leaves the pending list first, as a shown
    // one does). GameError naming the index when there is none; nothing when nobody listens.
    void open(std::size_t index, bool appInForeground = false,
              std::optional<std::string> actionId = std::nullopt);
    // Opens a notification that was never scheduled here (a story notification of an older
    // run, a damaged one).
    void open(const LocalNotification& notification, bool appInForeground = false);

private:
    std::vector<Pending> pending_;
    OpenedHandler handler_;
    int badge_ = 0;
    int cancels_ = 0;
};

}  // namespace inkvale
