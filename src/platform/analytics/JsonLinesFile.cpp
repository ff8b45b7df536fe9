#include "platform/analytics/JsonLinesFile.h"

#include <cstdio>
#include <system_error>

#include "platform/GameError.h"

namespace inkvale {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesFile::open() {
    if (file_.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) {
            throw GameError("Can't create the folder of the analytics file " + file_.string() +
                            ": " + error.message());
        }
    }
    // A pipe under the name would block the game until something reads it, a device would
    // swallow the lines: only a regular file, or none yet, is appended to.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    const bool exists = status.type() != std::filesystem::file_type::not_found;
    if (exists && !std::filesystem::is_regular_file(status)) {
        throw GameError("Can't append to the analytics file " + file_.string() +
                        ": it is not a regular file");
    }
    const bool torn = exists && endsInATornLine();
    stream_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!stream_.is_open()) {
        throw GameError("Can't open the analytics file " + file_.string() + " for appending");
    }
    if (torn) {
        // The last line was cut (a crash, a full disk): the next one starts on its own.
        stream_.put('\n');
    }
}

bool JsonLinesFile::endsInATornLine() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in.seekg(-1, std::ios::end)) {
        // Empty (or unreadable, which the opening for appending then reports).
        return false;
    }
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

void JsonLinesFile::check() {
    if (!stream_.is_open()) {
        open();
    }
}

void JsonLinesFile::append(std::string_view json) {
    if (!stream_.is_open()) {
        open();
    }
    stream_.write(json.data(), static_cast<std::streamsize>(json.size()));
    stream_.put('\n');
    stream_.flush();
    if (!stream_) {
        // A failed stream stays failed; reopening on the next line gives the file a chance
        // to recover (a full disk that was cleared).
        stream_.close();
        stream_.clear();
        throw GameError("Can't write to the analytics file " + file_.string());
    }
}

std::string JsonLinesFile::utcText(std::chrono::system_clock::time_point instant) {
    const auto millis =
        std::chrono::floor<std::chrono::milliseconds>(instant).time_since_epoch().count();
    const auto days = std::chrono::floor<std::chrono::days>(
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(millis)));
    const std::chrono::year_month_day date(days);
    const auto inDay = std::chrono::milliseconds(millis) - days.time_since_epoch();
    const std::chrono::hh_mm_ss<std::chrono::milliseconds> clock(inDay);
    char text[40];
    std::snprintf(
        text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace inkvale
