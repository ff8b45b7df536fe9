#pragma once

#include <string_view>

namespace inkvale {

// Where the engine's information log and error log go: the console on desktop, logcat on
// Android, a recorder in tests.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void info(std::string_view line) = 0;
    virtual void error(std::string_view line) = 0;
};

}  // namespace inkvale
