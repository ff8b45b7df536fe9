#pragma once

#include "LogSink.h"

namespace inkvale {

// Information lines to standard output, errors to standard error, each on its own line.
// With `infoToStandardError` every line goes to standard error, so that standard output
// carries only what a program prints on purpose (an automation script's `print` and `dump`).
class ConsoleLogSink final : public LogSink {
public:
    ConsoleLogSink() = default;
    explicit ConsoleLogSink(bool infoToStandardError) : infoToStandardError_(infoToStandardError) {}

    void info(std::string_view line) override;
    void error(std::string_view line) override;

private:
    bool infoToStandardError_ = false;
};

}  // namespace inkvale
