#pragma once

#include <ostream>
#include <span>
#include <string>

namespace inkvale {

// questlint, the story authors' checker: reads each quest file with the game's own
// reader, builds it with the game's catalogue and judges its conditions with the game's
// checker, then reports what would break or strand a player. See tools/questlint/README.md.
class QuestLint {
public:
    // The arguments without the program name. Reports go to `out`, problems to `err` as
    // "FILE:LINE: message". Returns the exit code: 0 sound, 1 problems, 2 bad usage.
    static int run(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};

}  // namespace inkvale
