#pragma once

#include <ostream>

#include "LintOptions.h"

namespace inkvale {

// questlint --eval: one condition of a quest evaluated by the game's checker for a given
// state, showing the rewritten expression, its value and the verdict.
class EvalCommand {
public:
    // 0 when it evaluated, 1 when the file, the quest or the condition failed.
    static int run(const LintOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace inkvale
