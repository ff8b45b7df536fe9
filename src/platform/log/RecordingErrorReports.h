#pragma once

#include <map>
#include <string>
#include <vector>

#include "ErrorReportSink.h"

namespace inkvale {

// Keeps the reports it is asked to send; bound until the analytics client exists, and in
// tests.
class RecordingErrorReports final : public ErrorReportSink {
public:
    struct Report {
        std::string eventName;
        std::map<std::string, std::string> parameters;
        bool forceSending = false;
    };

    void sendEvent(std::string_view eventName, std::map<std::string, std::string> parameters,
                   bool forceSending) override;

    [[nodiscard]] const std::vector<Report>& reports() const { return reports_; }
    void clear() { reports_.clear(); }

private:
    std::vector<Report> reports_;
};

}  // namespace inkvale
