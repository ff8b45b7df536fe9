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
// most the event being written.
class JsonLinesFile {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The file is opened (created with its folder when missing) on the first line.
    explicit JsonLinesFile(std::filesystem::path file);

    // Appends `json` (one line, without its line break). GameError naming the file when it
    // cannot be opened or written.
    void append(std::string_view json);

    [[nodiscard]] const std::filesystem::path& path() const { return file_; }

    // "2026-12-23T02:28:40.123Z": the instant as UTC with milliseconds, the form every line's
    // "time" has.
    static std::string utcText(std::chrono::system_clock::time_point instant);

private:
    void open();

    std::filesystem::path file_;
    std::ofstream stream_;
};

}  // namespace inkvale
