/*
 * Writes messages and errors to a log sink, and passes errors on to a report sink and, when
 * critical, to a message box. The switches, the category list and the fallback recorders live in
 * one LoggerState kept by the current Process. Destinations are looked up at every call, so a new
 * binding takes effect with the next message. An error is written to the log before it is
 * reported, so its line does not depend on the report succeeding.
 */
#include "SimpleLogger.h"

#include <algorithm>
#include <map>
#include <string>

#include "RecordingErrorReports.h"
#include "RecordingMessageBoxes.h"
#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/ConsoleLogSink.h"
#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

constexpr std::string_view ERROR_EVENT = "error";
constexpr std::string_view CRITICAL_ERROR_EVENT = "critical_error";

struct LoggerState {
    bool withLogs = true;
    std::vector<LogType> activeLogs{LogType::ANALYTICS, LogType::SAVE_LOAD, LogType::ERRORS,
                                    LogType::EVENTS, LogType::INFO};
    ConsoleLogSink console;
    RecordingErrorReports recordedReports;
    RecordingMessageBoxes recordedBoxes;
    // Set while a report is being sent, so a reporter that itself logs an error cannot
    // start an endless chain of reports.
    bool reporting = false;
};

LoggerState& state() {
    return Process::current().state<LoggerState>();
}

// The bound sink, reports and boxes, or the process's own console and recorders.
LogSink& sink() {
    LogSink* bound = Binding<LogSink>::bound();
    return bound != nullptr ? *bound : state().console;
}

ErrorReportSink& reports() {
    ErrorReportSink* bound = Binding<ErrorReportSink>::bound();
    return bound != nullptr ? *bound : state().recordedReports;
}

MessageBoxPresenter& boxes() {
    MessageBoxPresenter* bound = Binding<MessageBoxPresenter>::bound();
    return bound != nullptr ? *bound : state().recordedBoxes;
}

void report(std::string_view eventName, std::map<std::string, std::string> parameters) {
    LoggerState& s = state();
    // An error logged from inside sendEvent has already reached the log by now; only its own
    // report is dropped.
    if (s.reporting) {
        return;
    }
    s.reporting = true;
    // An exception from the reporter becomes a log line here, so CriticalError can still go on to
    // its box and its throw.
    try {
        reports().sendEvent(eventName, std::move(parameters), true);
    } catch (const std::exception& failure) {
        sink().error(std::string("Can't send the ") + std::string(eventName) +
                     " report: " + failure.what());
    } catch (...) {
        sink().error(std::string("Can't send the ") + std::string(eventName) + " report");
    }
    s.reporting = false;
}

// The failure as something to raise again later. Inside the handler of that very failure
// the original object is kept; otherwise a copy of its text is.
std::exception_ptr capture(const std::exception& failure) {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            // An exception_ptr gives no direct access to its object, so it is thrown again just to
            // compare addresses. The same address means the caller passed on the very exception it
            // is handling, whose type can then be kept.
            std::rethrow_exception(current);
        } catch (const std::exception& handled) {
            if (&handled == &failure) {
                return current;
            }
        } catch (...) {
        }
    }
    // Also reached when some other exception is being handled. Only the text survives on this
    // path, not the original type.
    return std::make_exception_ptr(GameError(SimpleLogger::describeFailure(failure)));
}

void showCriticalBox(std::string_view body) {
    try {
        boxes().showMessageBox(
            SimpleLogger::CRITICAL_TITLE, body,
            [] {
                // What the game's quitApplicationWithNoCrash does: the task goes to the
                // background and the process keeps running.
                AppLifecycle::current().moveTaskToBack();
            },
            MessageAlignment::CENTER);
    } catch (...) {
        // The player is already being told the game must close; a box that cannot be
        // shown must not hide the error that brought us here.
    }
}

}  // namespace

// The reference leads to the live state, so withLogs() = false takes effect from the next message.
bool& SimpleLogger::withLogs() {
    return state().withLogs;
}

std::vector<LogType>& SimpleLogger::activeLogs() {
    return state().activeLogs;
}

bool SimpleLogger::isActive(LogType category) {
    const LoggerState& s = state();
    if (!s.withLogs) {
        return false;
    }
    // ALL counts as an entry of the list, not as a category asked for: with {ALL} QUESTS is
    // active, but with {INFO} asking for ALL gives false.
    return std::any_of(s.activeLogs.begin(), s.activeLogs.end(), [category](LogType active) {
        return active == category || active == LogType::ALL;
    });
}

void SimpleLogger::Log(LogType category, std::string_view message) {
    if (isActive(category)) {
        sink().info(message);
    }
}

// Without a category only the master switch decides; the active list is not consulted.
void SimpleLogger::Log(std::string_view message) {
    if (state().withLogs) {
        sink().info(message);
    }
}

std::string SimpleLogger::describeFailure(const std::exception& failure) {
    return std::string(failure.what()) + ". " + innermostCauseText(failure);
}

// Errors pass by both withLogs and the active list. ERRORS in that list affects only plain
// messages logged under that category.
void SimpleLogger::Error(std::string_view message) {
    sink().error(message);
    report(ERROR_EVENT, {{"message", std::string(message)}});
}

void SimpleLogger::Error(std::string_view message, const std::exception& failure) {
    const std::string described = describeFailure(failure);
    sink().error(std::string(message) + " " + described);
    report(ERROR_EVENT, {{"message", std::string(message)}, {"error_message", described}});
}

void SimpleLogger::Error(const std::exception* failure) {
    const std::string described = failure != nullptr ? describeFailure(*failure) : std::string();
    // The placeholder is for the log line alone; `described` stays empty for the report.
    sink().error(failure != nullptr ? described : std::string("(no failure given)"));
    report(ERROR_EVENT, {{"error_message", described}});
}

void SimpleLogger::CriticalError(std::string_view message, const std::exception& failure) {
    std::exception_ptr cause = capture(failure);
    const std::string described = describeFailure(failure);
    sink().error(std::string(message) + " " + described);
    report(CRITICAL_ERROR_EVENT, {{"message", std::string(message)}, {"error_message", described}});
    // The box comes after the log line and the report, and its failures are swallowed, so the
    // GameError below is still thrown.
    showCriticalBox(CRITICAL_TEXT);
    throw GameError(std::string(message), cause);
}

// The player reads `playerText`, while the log, the report and the thrown error carry `message`.
void SimpleLogger::CriticalError(std::string_view message, std::string_view playerText) {
    sink().error(message);
    report(CRITICAL_ERROR_EVENT, {{"message", std::string(message)}});
    showCriticalBox(playerText);
    throw GameError(std::string(message));
}

void SimpleLogger::CriticalError(const std::exception& failure) {
    std::exception_ptr cause = capture(failure);
    const std::string described = describeFailure(failure);
    sink().error(described);
    report(CRITICAL_ERROR_EVENT, {{"error_message", described}});
    showCriticalBox(CRITICAL_TEXT);
    throw GameError(failure.what(), cause);
}

// Gives the process's own recorder whether or not another sink is bound; while one is, new reports
// do not land here.
RecordingErrorReports& SimpleLogger::defaultErrorReports() {
    return state().recordedReports;
}

RecordingMessageBoxes& SimpleLogger::defaultMessageBoxes() {
    return state().recordedBoxes;
}

}  // namespace inkvale
