#pragma once

#include "LogSink.h"

namespace inkvale {

// Information lines to standard output, errors to standard error, each on its own line.
class ConsoleLogSink final : public LogSink {
public:
    void info(std::string_view line) override;
    void error(std::string_view line) override;
};

}  // namespace inkvale
