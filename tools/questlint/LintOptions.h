#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "quest_engine/ChangedItemObj.h"

namespace inkvale {

// The questlint command line, read and checked before any file is opened.
struct LintOptions {
    enum class Mode { LINT, JSON, DOT, EVAL, PLAYTHROUGH, TYPOGRAPHY, COUNTS, HELP };

    // A command line that cannot be run: exit code 2 with the usage.
    class UsageError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::uint64_t DEFAULT_SEED = 1;

    Mode mode = Mode::LINT;
    std::vector<std::string> files;
    std::optional<std::string> quest;           // --dot, --eval
    std::vector<std::int32_t> steps;            // --eval: passed steps
    std::vector<ChangedItemObj> items;          // --eval: held items
    std::optional<std::string> condition;       // --eval
    std::uint64_t runs = 0;                     // --playthrough
    std::uint64_t seed = DEFAULT_SEED;          // --playthrough
    bool stats = false;                         // --playthrough: the chapter table
    bool everyEnding = false;                   // --playthrough: an unreached ending fails
    bool strict = false;                        // checking: warnings fail too
    std::optional<std::string> catalogueEntry;  // --counts

    // Fails with UsageError naming the argument at fault.
    static LintOptions parse(std::span<const std::string> args);

    static const char* usage();
};

}  // namespace inkvale
