#pragma once

#include <exception>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/RecordingErrorReports.h"

namespace inkvale::test {

// `outer` thrown with nested while `inner` is being handled.
template <class Outer, class Inner>
std::exception_ptr throwWithNested(const Outer& outer, const Inner& inner) {
    try {
        try {
            throw inner;
        } catch (...) {
            std::throw_with_nested(outer);
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The failure held by `failure`, or null for something that is no std::exception. The
// object lives as long as `failure` does.
inline const std::exception* heldFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& held) {
        return &held;
    } catch (...) {
    }
    return nullptr;
}

using Parameters = std::map<std::string, std::string>;

// A report as the tests compare and print it.
struct SentReport {
    std::string eventName;
    Parameters parameters;
    bool forceSending = false;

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
