#pragma once

#include <string>
#include <vector>

#include "LogSink.h"

namespace inkvale {

// Keeps every line it is given, for tests and for tools that turn log lines into reports.
class RecordingLogSink final : public LogSink {
public:
    void info(std::string_view line) override;
    void error(std::string_view line) override;

    [[nodiscard]] const std::vector<std::string>& infoLines() const { return infoLines_; }
    [[nodiscard]] const std::vector<std::string>& errorLines() const { return errorLines_; }
    void clear();

private:
    std::vector<std::string> infoLines_;
    std::vector<std::string> errorLines_;
};

}  // namespace inkvale
