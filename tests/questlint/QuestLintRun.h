/*
 * Calls QuestLint::run in-process with string streams in place of the console, so a test can
 * compare the exit code and both outputs as text, and builds the paths of the fixture files passed
 * as arguments.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "questlint/QuestLint.h"

namespace inkvale::test {

// One questlint run with its streams captured.
struct LintRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline LintRun runQuestLint(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    LintRun run;
    run.code = QuestLint::run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::string fixture(std::string_view name) {
    return std::string(QUESTLINT_FIXTURES) + "/" + std::string(name);
}

}  // namespace inkvale::test
