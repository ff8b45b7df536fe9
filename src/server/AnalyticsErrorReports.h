#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/log/ErrorReportSink.h"

namespace inkvale {

// Turns the logger's "error" and "critical_error" reports into analytics events. Bind it
// with a Binding<ErrorReportSink> (AnalyticsBinding does).
class AnalyticsErrorReports final : public ErrorReportSink {
public:
    // "message" goes before "error_message", the order the logger builds them in; the
    // logger hands them over sorted by key.
    void sendEvent(std::string_view eventName, std::map<std::string, std::string> parameters,
                   bool forceSending) override;
};

}  // namespace inkvale
