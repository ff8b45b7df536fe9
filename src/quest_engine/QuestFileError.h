#pragma once

#include <string>

#include "platform/GameError.h"

namespace inkvale {

// A quest file that cannot be read or built, with the line that shows the fault (0 when
// no line applies). The message never contains the line, so callers that need the exact
// message of a failure get it unchanged.
class QuestFileError : public GameError {
public:
    QuestFileError(const std::string& message, int line) : GameError(message), line_(line) {}

    [[nodiscard]] int line() const noexcept { return line_; }

private:
    int line_;
};

}  // namespace inkvale
