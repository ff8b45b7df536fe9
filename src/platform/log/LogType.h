#pragma once

#include <string_view>

namespace inkvale {

// The logger's categories. The values are stable: other tools read them.
enum class LogType : int {
    EVENTS = 0,
    SCORE = 1,
    QUESTS = 2,
    ALL = 3,
    SAVE_LOAD = 4,
    UI_DEBUG = 5,
    TRACE_DEBUG = 6,
    ERRORS = 7,
    WARNING = 8,
    DEBUG = 9,
    INFO = 10,
    ANALYTICS = 11,
};

// The member name, such as "QUESTS".
std::string_view toString(LogType type);

}  // namespace inkvale
