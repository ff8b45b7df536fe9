#pragma once

#include <map>
#include <string>
#include <string_view>

namespace inkvale {

// Where the logger sends its error reports: the analytics events "error" and
// "critical_error" with their text parameters. The analytics client implements it.
class ErrorReportSink {
public:
    virtual ~ErrorReportSink() = default;
    virtual void sendEvent(std::string_view eventName,
                           std::map<std::string, std::string> parameters, bool forceSending) = 0;
};

}  // namespace inkvale
