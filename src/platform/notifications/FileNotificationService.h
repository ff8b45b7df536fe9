#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/notifications/LocalNotificationService.h"

namespace inkvale {

class DataFolder;
class ToastPresenter;

// The desktop's local notifications. The schedule is kept in the data folder
// (local_notifications.json: each notification with its due time in UTC seconds), so it
// outlives the run that made it. A desktop has no tray that shows them while the game is
// closed, so they are delivered at the next start (deliverDue): each one whose time has come
// is shown as a toast, and the newest of them counts as the one the player opened the game
// through, as the top entry of a phone's tray.
//
// A schedule file that cannot be read (damaged, over its bound) is set aside and logged, and
// counts as empty.
class FileNotificationService final : public LocalNotificationService {
public:
    static constexpr std::string_view FILE_NAME = "local_notifications.json";
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{256} * 1024U;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    FileNotificationService(DataFolder& folder, Clock utcNow);

    void schedule(const LocalNotification& notification, std::chrono::seconds after) override;
    void cancelAll() override;
    void setBadgeNumber(int number) override { badge_ = number; }
    void setOpenedHandler(OpenedHandler handler) override { handler_ = std::move(handler); }

    // Shows the notifications that are due through `toasts` (when given), takes them off the
    // schedule and opens the newest of them. How many were due.
    std::size_t deliverDue(ToastPresenter* toasts);

    struct Entry {
        LocalNotification notification;
        std::int64_t dueUtcSeconds = 0;
    };
    // What the file holds now.
    [[nodiscard]] std::vector<Entry> pending();
    [[nodiscard]] int badge() const { return badge_; }

private:
    void write(const std::vector<Entry>& entries);

    DataFolder& folder_;
    Clock utcNow_;
    OpenedHandler handler_;
    int badge_ = 0;
};

}  // namespace inkvale
