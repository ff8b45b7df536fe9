/*
 * Keeps the notification schedule in a JSON file and holds no copy in memory. schedule and
 * deliverDue read the whole list through pending(), change it and write it back, so each call
 * works on what the file holds at that moment. Due times are absolute UTC seconds, which lets a
 * later run compare them with its own clock. deliverDue splits the list by that clock, saves what
 * remains, and only then shows and reports what was due.
 */
#include "platform/notifications/FileNotificationService.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/AtomicFileWriter.h"
#include "platform/BoundedJson.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"
#include "platform/log/ToastPresenter.h"

namespace inkvale {

namespace {

// Drops the fraction of a second, so due times and the current time are compared in whole seconds.
std::int64_t seconds(std::chrono::system_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

nlohmann::json toJson(const FileNotificationService::Entry& entry) {
    nlohmann::json item{{"title", entry.notification.title},
                        {"subtitle", entry.notification.subtitle},
                        {"body", entry.notification.body},
                        {"large_icon", entry.notification.largeIcon},
                        {"due_utc", entry.dueUtcSeconds}};
    // The key is left out when there is no data, so fromJson gives back an absent userData; an
    // empty map is written and comes back as an empty map.
    if (entry.notification.userData) {
        item["data"] = *entry.notification.userData;
    }
    return item;
}

FileNotificationService::Entry fromJson(const nlohmann::json& item) {
    FileNotificationService::Entry entry;
    // at() and get() throw on a missing key or a wrong type, so one bad entry makes pending() give
    // up the whole file.
    entry.notification.title = item.at("title").get<std::string>();
    entry.notification.subtitle = item.at("subtitle").get<std::string>();
    entry.notification.body = item.at("body").get<std::string>();
    entry.notification.largeIcon = item.at("large_icon").get<bool>();
    entry.dueUtcSeconds = item.at("due_utc").get<std::int64_t>();
    if (item.contains("data")) {
        entry.notification.userData = item.at("data").get<std::map<std::string, std::string>>();
    }
    return entry;
}

}  // namespace

FileNotificationService::FileNotificationService(DataFolder& folder, Clock utcNow)
    : folder_(folder), utcNow_(std::move(utcNow)) {}

std::vector<FileNotificationService::Entry> FileNotificationService::pending() {
    const DataFolder::Read read = folder_.readFile(FILE_NAME, MAX_FILE_BYTES);
    // No file is the normal state before the first schedule, so nothing is logged or set aside.
    if (read.outcome == DataFolder::Read::Outcome::MISSING) {
        return {};
    }
    try {
        // Thrown inside the try so that a failed read is handled just like a failed parse.
        if (read.outcome != DataFolder::Read::Outcome::READ) {
            throw GameError(read.problem);
        }
        JsonBounds bounds;
        bounds.maxBytes = MAX_FILE_BYTES;
        const nlohmann::json document = BoundedJson::parse(read.bytes, bounds, FILE_NAME);
        std::vector<Entry> entries;
        for (const nlohmann::json& item : document.at("notifications")) {
            entries.push_back(fromJson(item));
        }
        return entries;
    } catch (const std::exception& failure) {
        const std::string aside = folder_.setAside(FILE_NAME);
        SimpleLogger::Error("The local notifications in " + folder_.shownPath(FILE_NAME) +
                                " cannot be read and are set aside as " + aside,
                            failure);
        return {};
    }
}

void FileNotificationService::write(const std::vector<Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries) {
        list.push_back(toJson(entry));
    }
    folder_.writeFile(FILE_NAME, nlohmann::json{{"notifications", list}}.dump(2),
                      AtomicFileWriter::Backup::KEEP_CURRENT);
}

void FileNotificationService::schedule(const LocalNotification& notification,
                                       std::chrono::seconds after) {
    std::vector<Entry> entries = pending();
    // The delay becomes a fixed moment here: at second 1000, a delay of 60 is stored as 1060.
    entries.push_back({notification, seconds(utcNow_()) + after.count()});
    write(entries);
}

void FileNotificationService::cancelAll() {
    // Avoids creating a file where there was none. A file that exists but cannot be read is not
    // MISSING, so it is replaced by an empty list without being parsed.
    if (folder_.readFile(FILE_NAME, MAX_FILE_BYTES).outcome == DataFolder::Read::Outcome::MISSING) {
        return;
    }
    write({});
}

std::size_t FileNotificationService::deliverDue(ToastPresenter* toasts) {
    std::vector<Entry> entries = pending();
    const std::int64_t now = seconds(utcNow_());
    std::vector<Entry> due;
    std::vector<Entry> later;
    // An entry due exactly now counts as due: with now at 1000, an entry at 1000 goes to `due` and
    // one at 1001 to `later`.
    for (Entry& entry : entries) {
        (entry.dueUtcSeconds <= now ? due : later).push_back(std::move(entry));
    }
    if (due.empty()) {
        return 0;
    }
    // Puts the newest last, where back() finds it. The stable sort keeps file order for equal
    // times, so of two entries due at 1000 the one scheduled later is treated as opened.
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.dueUtcSeconds < b.dueUtcSeconds;
    });
    // Saved before anything is shown, so that a toast or handler that throws does not bring the
    // same notifications back at the next start.
    write(later);
    if (toasts != nullptr) {
        for (const Entry& entry : due) {
            toasts->showToastMessage(entry.notification.title + "\n" + entry.notification.body);
        }
    }
    // One entry is reported even when several were due, with no action id and the app marked as
    // not in the foreground.
    if (handler_) {
        handler_(OpenedNotification{due.back().notification, std::nullopt, false});
    }
    return due.size();
}

}  // namespace inkvale
