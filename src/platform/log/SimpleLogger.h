#pragma once

#include <exception>
#include <string_view>
#include <vector>

#include "LogType.h"

namespace inkvale {

class RecordingErrorReports;
class RecordingMessageBoxes;

// The game's one logger. Plain messages go to the information log under a category;
// errors go to the error log and are reported at once as the analytics event "error";
// critical errors also send "critical_error", show a message box whose confirmation moves
// the game to the background, and raise, so the operation that hit them stops.
//
// State belongs to the current Process. Where the lines, reports and boxes go is bound
// there with a Binding<LogSink>, Binding<ErrorReportSink> and Binding<MessageBoxPresenter>;
// until they are, lines go to the console and reports and boxes to recorders (see
// defaultErrorReports, defaultMessageBoxes).
class SimpleLogger {
public:
    // Title and text of the critical-error message box.
    static constexpr std::string_view CRITICAL_TITLE = "Непредвиденная ошибка";
    static constexpr std::string_view CRITICAL_TEXT =
        "Возникла критическая ошибка во время работы. Приложение будет закрыто. Возможна потеря "
        "последних действий в игре. Приносим свои извинения. Отправлен отчет об ошибке, уже "
        "исправляем...";

    // Master switch for plain messages (initially true).
    static bool& withLogs();
    // Categories whose plain messages are written (initially ANALYTICS, SAVE_LOAD, ERRORS,
    // EVENTS, INFO); ALL in the list writes every category.
    static std::vector<LogType>& activeLogs();
    // Whether a message of this category would be written now; lets callers skip building
    // a costly message.
    static bool isActive(LogType category);

    static void Log(LogType category, std::string_view message);
    static void Log(std::string_view message);

    static void Error(std::string_view message);
    static void Error(std::string_view message, const std::exception& failure);
    // An absent failure is allowed: its report's "error_message" is empty.
    static void Error(const std::exception* failure);
    static void Error(const std::exception& failure) { Error(&failure); }

    // Each form logs, reports, shows the box and then throws a GameError whose message is
    // the given message (the failure's own message for the last form).
    [[noreturn]] static void CriticalError(std::string_view message, const std::exception& failure);
    [[noreturn]] static void CriticalError(std::string_view message, std::string_view playerText);
    [[noreturn]] static void CriticalError(const std::exception& failure);

    // The recorders used while nothing else is bound.
    static RecordingErrorReports& defaultErrorReports();
    static RecordingMessageBoxes& defaultMessageBoxes();

    // The failure's message + ". " + the full text of its innermost cause.
    static std::string describeFailure(const std::exception& failure);
};

}  // namespace inkvale
