#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace inkvale {

// An append-only file of one JSON document per line, the local stand-in for an analytics
// service's upload queue. Each line is flushed as soon as it is written, so a crash loses at
// most the event being written; a line torn that way (no line feed at the end of the file)
// is ended before the next line, so that one is never glued to it. The game never reads the
// file back.
class JsonLinesFile {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The file is opened (created with its folder when missing) on the first line.
    explicit JsonLinesFile(std::filesystem::path file);

    // Appends `json` (one line, without its line break). GameError naming the file when it
    // is not a regular file (a folder, a pipe, a device), cannot be opened or written.
    void append(std::string_view json);
    // Opens the file as the first line would, to find out early that it cannot be; the
    // same GameError as append's.
    void check();

    [[nodiscard]] const std::filesystem::path& path() const { return file_; }

    // "2026-12-23T02:28:40.123Z": the instant as UTC with milliseconds, the form every line's
    // "time" has.
    static std::string utcText(std::chrono::system_clock::time_point instant);

private:
    // Opens the file, ending a torn last line first.
    void open();
    // Whether the file's last byte is not a line feed.
    [[nodiscard]] bool endsInATornLine() const;

    std::filesystem::path file_;
    std::ofstream stream_;
};

}  // namespace inkvale
