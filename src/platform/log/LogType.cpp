/*
 * Maps each log category to the fixed text of its name. The views returned point at string
 * literals, so they stay valid however long a caller keeps them.
 */
#include "LogType.h"

namespace inkvale {

std::string_view toString(LogType type) {
    switch (type) {
        case LogType::EVENTS:
            return "EVENTS";
        case LogType::SCORE:
            return "SCORE";
        case LogType::QUESTS:
            return "QUESTS";
        case LogType::ALL:
            return "ALL";
        case LogType::SAVE_LOAD:
            return "SAVE_LOAD";
        case LogType::UI_DEBUG:
            return "UI_DEBUG";
        case LogType::TRACE_DEBUG:
            return "TRACE_DEBUG";
        case LogType::ERRORS:
            return "ERRORS";
        case LogType::WARNING:
            return "WARNING";
        case LogType::DEBUG:
            return "DEBUG";
        case LogType::INFO:
            return "INFO";
        case LogType::ANALYTICS:
            return "ANALYTICS";
    }
    // Reached only by a value that is no member of the enum, such as 12 cast to LogType.
    return "UNKNOWN";
}

}  // namespace inkvale
