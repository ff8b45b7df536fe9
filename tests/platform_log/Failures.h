/*
 * Turns the reports kept by a RecordingErrorReports into plain values that can be compared and
 * printed, so a log test can check the whole list, order included, in one assertion.
 */
#pragma once

#include <exception>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/RecordingErrorReports.h"
#include "support/ThrownFailures.h"

namespace inkvale::test {

using Parameters = std::map<std::string, std::string>;

// A report as the tests compare and print it.
struct SentReport {
    std::string eventName;
    Parameters parameters;
    bool forceSending = false;

    // Compares all three fields, so a report with the right parameters but the wrong forceSending
    // counts as different, and a missing key differs from an empty value.
    friend bool operator==(const SentReport&, const SentReport&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SentReport& report) {
        out << report.eventName << " {";
        for (const auto& [key, value] : report.parameters) {
            out << " " << key << "=\"" << value << "\"";
        }
        return out << " } forceSending=" << std::boolalpha << report.forceSending;
    }
};

inline std::vector<SentReport> sentReports(const RecordingErrorReports& recorder) {
    std::vector<SentReport> sent;
    for (const auto& report : recorder.reports()) {
        sent.push_back(SentReport{report.eventName, report.parameters, report.forceSending});
    }
    return sent;
}

}  // namespace inkvale::test
