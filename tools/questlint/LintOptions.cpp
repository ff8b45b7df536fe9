/*
 * Turns the command line into a LintOptions in two stages. One pass over the arguments fills in
 * the fields and converts values, then a run of checks refuses combinations that do not fit the
 * chosen mode. Because those checks wait until the arguments are read, options may come in any
 * order. Faults are thrown as UsageError, and the commands that run later rely on what the checks
 * guarantee.
 */
#include "LintOptions.h"

#include <charconv>
#include <string_view>

#include "platform/TextUtil.h"

namespace inkvale {

namespace {

// Accepts plain digits only: from_chars takes no leading space or plus sign, and no minus sign for
// an unsigned type. For "12x" it reads 12 but stops at the "x", so comparing the end pointer is
// what refuses trailing text. A number too large for 64 bits comes back as an error, not wrapped.
std::uint64_t parseCount(std::string_view option, std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw LintOptions::UsageError(std::string(option) + " needs a whole number, got \"" +
                                      std::string(text) + "\"");
    }
    return value;
}

std::vector<std::int32_t> parseSteps(std::string_view text) {
    std::vector<std::int32_t> steps;
    // Blank text means no steps passed, which is a valid state to evaluate, not a mistake.
    if (TextUtil::trim(text).empty()) {
        return steps;
    }
    for (const std::string_view part : TextUtil::split(text, ',')) {
        const std::optional<std::int32_t> id = TextUtil::parseInt32(part);
        if (!id) {
            throw LintOptions::UsageError(
                "--steps needs step ids separated by commas, such as "
                "0,3,12; \"" +
                std::string(part) + "\" is not a step id");
        }
        steps.push_back(*id);
    }
    return steps;
}

// Splits at commas first, so a name cannot contain one. Like --steps, blank text gives an empty
// list.
std::vector<ChangedItemObj> parseItems(std::string_view text) {
    std::vector<ChangedItemObj> items;
    if (TextUtil::trim(text).empty()) {
        return items;
    }
    for (const std::string_view part : TextUtil::split(text, ',')) {
        // The last colon separates the number, so a name may hold colons itself: "Том 2: Ключ:1"
        // gives the name "Том 2: Ключ" and the number 1. The name is trimmed because EvalCommand
        // compares it exactly with the descriptions. Without a colon the number stays empty and
        // the pair is refused below.
        const std::size_t colon = part.rfind(':');
        const std::string_view name =
            colon == std::string_view::npos ? part : TextUtil::trim(part.substr(0, colon));
        const std::optional<std::int32_t> number =
            colon == std::string_view::npos ? std::nullopt
                                            : TextUtil::parseInt32(part.substr(colon + 1));
        if (name.empty() || !number) {
            throw LintOptions::UsageError(
                "--items needs name:number pairs separated by commas, "
                "such as \"Меч:1,Монеты:3\"; \"" +
                std::string(part) + "\" is not one");
        }
        items.emplace_back(std::string(name), *number);
    }
    return items;
}

}  // namespace

const char* LintOptions::usage() {
    return "usage: questlint FILE...\n"
           "       questlint --json FILE...\n"
           "       questlint --dot FILE --quest NAME\n"
           "       questlint --eval FILE --quest NAME [--steps 0,3,12] [--items "
           "\"Меч:1,Монеты:3\"]\n"
           "                 --condition \"S12 или (I3:2 и !I4)\"\n"
           "       questlint --strict FILE...\n"
           "       questlint --playthrough N [--seed S] [--every-ending] [--stats] FILE...\n"
           "       questlint --typography FILE...\n"
           "       questlint --counts CATALOGUE_ENTRY FILE\n"
           "Checks quest files with the game's own reader, builder and condition code.\n"
           "Exit code: 0 sound, 1 problems found, 2 bad command line.\n";
}

LintOptions LintOptions::parse(std::span<const std::string> args) {
    LintOptions options;
    bool modeChosen = false;
    bool seedGiven = false;
    bool stepsGiven = false;
    bool itemsGiven = false;
    // Repeating the same mode is accepted; a second, different one is refused. The modeChosen flag
    // is needed because mode starts as LINT, which would otherwise look like an earlier choice.
    const auto chooseMode = [&](Mode mode, std::string_view option) {
        if (modeChosen && options.mode != mode) {
            throw UsageError(std::string(option) +
                             " cannot be combined with another of --json, --dot, --eval, "
                             "--playthrough, --typography, --counts");
        }
        options.mode = mode;
        modeChosen = true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves the index past it, so the loop does not read it again
        // as a file. It is taken as it stands, even with a leading dash: "--quest --json" looks
        // for a quest named "--json". The reference arg still names the option afterwards, which
        // keeps error messages right.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError(arg + " needs a value");
            }
            return args[++i];
        };
        // What follows is taken as file names, which is how a file whose name starts with a dash
        // can be given.
        if (arg == "--") {
            options.files.insert(options.files.end(),
                                 args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // Returns before the checks below, so help needs no file; a fault in an earlier argument
        // is still thrown first.
        if (arg == "--help" || arg == "-h") {
            options.mode = Mode::HELP;
            return options;
        }
        if (arg == "--json") {
            chooseMode(Mode::JSON, arg);
        } else if (arg == "--dot") {
            chooseMode(Mode::DOT, arg);
        } else if (arg == "--eval") {
            chooseMode(Mode::EVAL, arg);
        } else if (arg == "--playthrough") {
            chooseMode(Mode::PLAYTHROUGH, arg);
            options.runs = parseCount(arg, value());
            if (options.runs == 0) {
                throw UsageError("--playthrough needs at least 1 run");
            }
        } else if (arg == "--typography") {
            chooseMode(Mode::TYPOGRAPHY, arg);
        } else if (arg == "--counts") {
            chooseMode(Mode::COUNTS, arg);
            // Only the catalogue entry is taken here; the quest file after it is gathered as an
            // ordinary file argument.
            options.catalogueEntry = value();
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--every-ending") {
            options.everyEnding = true;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--seed") {
            options.seed = parseCount(arg, value());
            seedGiven = true;
        } else if (arg == "--quest") {
            options.quest = value();
        } else if (arg == "--steps") {
            options.steps = parseSteps(value());
            stepsGiven = true;
        } else if (arg == "--items") {
            options.items = parseItems(value());
            itemsGiven = true;
        } else if (arg == "--condition") {
            options.condition = value();
        } else if (arg.size() > 1 && arg.front() == '-') {
            // A lone "-" or an empty argument is not treated as an option and ends up among the
            // files.
            throw UsageError("unknown option " + arg);
        } else {
            options.files.push_back(arg);
        }
    }

    if (options.files.empty()) {
        throw UsageError("no quest files given");
    }
    if (options.mode == Mode::COUNTS && options.files.size() != 1) {
        throw UsageError("--counts takes exactly one quest file after its catalogue entry");
    }
    // These two modes work on one named quest; passing the next checks is what lets EvalCommand
    // use the first file and dereference the quest name.
    const bool oneFile = options.mode == Mode::DOT || options.mode == Mode::EVAL;
    if (oneFile && options.files.size() != 1) {
        throw UsageError(std::string(options.mode == Mode::DOT ? "--dot" : "--eval") +
                         " takes exactly one file");
    }
    if (oneFile && !options.quest) {
        throw UsageError(std::string(options.mode == Mode::DOT ? "--dot" : "--eval") +
                         " needs --quest NAME");
    }
    if (!oneFile && options.quest) {
        throw UsageError("--quest is only for --dot and --eval");
    }
    if (options.mode == Mode::EVAL && !options.condition) {
        throw UsageError("--eval needs --condition TEXT");
    }
    // The flags record that an option was present, which its value cannot show: --steps "" leaves
    // the list empty, yet is still refused outside --eval.
    if (options.mode != Mode::EVAL && (options.condition || stepsGiven || itemsGiven)) {
        throw UsageError("--condition, --steps and --items are only for --eval");
    }
    // Likewise, "--seed 1" equals DEFAULT_SEED, so only seedGiven can tell that it was typed.
    if (options.mode != Mode::PLAYTHROUGH && (seedGiven || options.stats || options.everyEnding)) {
        throw UsageError("--seed, --stats and --every-ending are only for --playthrough");
    }
    // LINT has no option of its own; it is the mode left when none was chosen.
    if (options.mode != Mode::LINT && options.strict) {
        throw UsageError("--strict is only for checking files (no other mode)");
    }
    return options;
}

}  // namespace inkvale
