#pragma once

#include <map>
#include <optional>
#include <string>

namespace inkvale {

// What a local notification shows, and what it carries back when the player opens it.
struct LocalNotification {
    std::string title;
    std::string subtitle;
    std::string body;
    // Values by key as text ("award" = "50"); absent for a notification without data.
    std::optional<std::map<std::string, std::string>> userData;
    // The notification service's own icon shown large beside the text.
    bool largeIcon = false;
};

// A notification the player opened.
struct OpenedNotification {
    LocalNotification content;
    std::optional<std::string> actionId;
    bool appInForeground = false;
};

}  // namespace inkvale
