/*
 * Runs the questlint command line: the arguments are parsed into options, and the mode picks one
 * function that does the work and returns the exit code. Those functions share a pattern. They
 * open a QuestFileSession for a file, hand it to a checker or renderer, print the findings to
 * `err`, and write the result or a closing summary to `out`. Where several files are handled, the
 * session lives inside the loop body, so one game process ends before the next begins.
 */
#include "QuestLint.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "CatalogueCounts.h"
#include "ChapterStats.h"
#include "DotGraph.h"
#include "EvalCommand.h"
#include "JsonReport.h"
#include "LintOptions.h"
#include "LongWordCheck.h"
#include "Playthrough.h"
#include "QuestChecker.h"
#include "QuestFileSession.h"
#include "TypographyCheck.h"
#include "platform/sdl/TtfFontMetrics.h"

namespace inkvale {

namespace {

// The singular is used for exactly 1: 0 gives "0 files", 1 gives "1 file", 2 gives "2 files".
std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A finding that belongs to no line keeps its 0, so an unreadable file prints as "FILE:0: cannot
// read file". Problems carry no label; warnings do.
void printDiagnostic(std::ostream& err, const std::string& file, const Diagnostic& found) {
    err << file << ':' << found.line << ": " << (found.warning ? "warning: " : "") << found.message
        << '\n';
}

std::size_t questCount(const QuestFileSession& session) {
    return session.model() ? session.model()->quests.size() : 0;
}

// The reader's faces, each tried once; null, with the reason on `err`, when one cannot be
// loaded, so the other checks still run.
std::unique_ptr<TtfFontMetrics> readerFonts(std::ostream& err) {
    try {
        auto metrics = std::make_unique<TtfFontMetrics>();
        for (const FontFamily family : {FontFamily::Serif, FontFamily::Sans}) {
            for (const bool bold : {false, true}) {
                // The width is thrown away. The call is made for its side effect of using the
                // face, so that a font that fails does so here, inside the try, and not in the
                // middle of a check. Two families in two weights make four calls.
                metrics->textWidth(FontFace{family, bold, LongWordCheck::ANSWER_SIZE}, "Ж");
            }
        }
        return metrics;
    } catch (const std::exception& failure) {
        err << "questlint: cannot measure words with the reader's fonts, so words too wide for "
               "its lines go unchecked: "
            << failure.what() << '\n';
        return nullptr;
    }
}

// Full check of every file. The fonts are loaded once and shared by all sessions, and `words` is
// declared after `fonts` because it is built on them and must be destroyed first.
int lint(const LintOptions& options, std::ostream& out, std::ostream& err) {
    std::size_t quests = 0;
    std::size_t problems = 0;
    std::size_t warnings = 0;
    const std::unique_ptr<TtfFontMetrics> fonts = readerFonts(err);
    std::unique_ptr<LongWordCheck> words;
    if (fonts) {
        words = std::make_unique<LongWordCheck>(*fonts);
    } else {
        // A missing font counts as a problem, so the exit code is 1 even if every file passes: a
        // run that skipped a check must not look like a full one.
        ++problems;
    }
    for (const std::string& file : options.files) {
        QuestFileSession session(file);
        quests += questCount(session);
        for (const Diagnostic& found : QuestChecker::check(session, words.get())) {
            printDiagnostic(err, file, found);
            // The conditional yields one of the two counters itself, not a copy, so the increment
            // lands in the right total.
            ++(found.warning ? warnings : problems);
        }
    }
    // With 0 problems and 2 warnings the exit code is 0 normally and 1 under --strict.
    const bool warningsFail = options.strict && warnings > 0;
    out << "questlint: " << plural(options.files.size(), "file", "files") << ", "
        << plural(quests, "quest", "quests") << ", " << plural(problems, "problem", "problems")
        << ", " << plural(warnings, "warning", "warnings")
        << (warningsFail ? " (--strict: warnings fail)" : "") << '\n';
    return problems == 0 && !warningsFail ? 0 : 1;
}

// Works on the file model alone, so a quest the catalogue refuses to build still has its texts
// checked, and that refusal isn't reported here.
int typography(const LintOptions& options, std::ostream& out, std::ostream& err) {
    std::size_t quests = 0;
    std::size_t problems = 0;
    for (const std::string& file : options.files) {
        QuestFileSession session(file);
        std::vector<Diagnostic> found;
        if (session.readFailure()) {
            found.push_back(*session.readFailure());
        } else {
            // No read failure means the model is present, so it can be dereferenced.
            for (const QuestObj& quest : session.model()->quests) {
                ++quests;
                TypographyCheck::check(quest, found);
            }
        }
        for (const Diagnostic& diagnostic : found) {
            printDiagnostic(err, file, diagnostic);
        }
        problems += found.size();
    }
    out << "questlint: typography of " << plural(options.files.size(), "file", "files") << ", "
        << plural(quests, "quest", "quests") << ": " << plural(problems, "problem", "problems")
        << '\n';
    return problems == 0 ? 0 : 1;
}

// Compares one catalogue entry with one quest file. It needs a non-empty file list and a set
// catalogueEntry, neither of which is checked here. Findings are printed under the path of the
// entry, not of the quest file.
int counts(const LintOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& file = options.files.front();
    const QuestFileSession session(file);
    const std::vector<Diagnostic> found = CatalogueCounts::check(*options.catalogueEntry, session);
    for (const Diagnostic& diagnostic : found) {
        printDiagnostic(err, *options.catalogueEntry, diagnostic);
    }
    out << "questlint: counts of " << *options.catalogueEntry << " against " << file << ": "
        << plural(found.size(), "problem", "problems") << '\n';
    return found.empty() ? 0 : 1;
}

// Writes one array with an entry per file, in argument order. A file that can't be read is
// reported on `err` and turns the exit code to 1, but still gets its entry, so the array lines up
// with the arguments.
int json(const LintOptions& options, std::ostream& out, std::ostream& err) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    int code = 0;
    for (const std::string& file : options.files) {
        QuestFileSession session(file);
        if (session.readFailure()) {
            printDiagnostic(err, file, *session.readFailure());
            code = 1;
        }
        files.push_back(JsonReport::fileEntry(session));
    }
    // Story texts are UTF-8 and stay so; a stray byte is replaced rather than aborting.
    out << files.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return code;
}

// Needs a file and a quest name in the options. When the quest can't be found, questForCommand has
// already written the reason, so nothing is added here and `out` stays empty.
int dot(const LintOptions& options, std::ostream& out, std::ostream& err) {
    const QuestFileSession session(options.files.front());
    const QuestObj* quest = session.questForCommand(*options.quest, err);
    if (quest == nullptr) {
        return 1;
    }
    out << DotGraph::render(*quest);
    return 0;
}

// Plays every quest of every file and sums up the results. `failed` is kept apart from the
// counters because some causes, such as an unreadable file, appear in none of them.
int playthrough(const LintOptions& options, std::ostream& out, std::ostream& err) {
    std::size_t quests = 0;
    std::size_t stuck = 0;
    std::size_t failures = 0;
    std::size_t unreachedEndings = 0;
    bool failed = false;
    std::vector<ChapterStats::Row> table;
    for (const std::string& file : options.files) {
        QuestFileSession session(file);
        if (session.readFailure()) {
            printDiagnostic(err, file, *session.readFailure());
            failed = true;
            continue;
        }
        const QuestCollection& collection = *session.model();
        // A file's quests are the chapters of one scenario in order; a passed chapter
        // hands its shared items to the next.
        std::vector<std::vector<ChangedItemObj>> carried;
        for (std::size_t i = 0; i < collection.quests.size(); ++i) {
            const QuestObj& model = collection.quests[i];
            ++quests;
            const IMiniQuest* quest = session.runnable(i);
            if (quest == nullptr) {
                const Diagnostic& why = *session.buildFailure(i);
                err << file << ':' << why.line << ": quest \"" << model.name
                    << "\" cannot be played: the game cannot build it: " << why.message << '\n';
                ++failures;
                failed = true;
                // The items an unbuilt chapter would have handed on are unknown, so the next
                // chapter starts with none instead of with those of an earlier one.
                carried.clear();
                continue;
            }
            const Playthrough::Result result =
                Playthrough::play(model, *quest, session.reader(), session.log(), options.runs,
                                  options.seed, carried);
            // Replaces the old set instead of adding to it, so each chapter receives what its
            // direct predecessor handed on.
            carried = result.carriedOut;
            Playthrough::report(result, model, file, options.everyEnding, out, err);
            stuck += result.stuck.size();
            // Runs that never ended count as one failure however many there were: 2 failures and 5
            // unended runs add 3.
            failures += result.failures.size() + (result.unended.count > 0 ? 1 : 0);
            failed = failed || result.failed();
            if (options.everyEnding) {
                const std::size_t unreached = Playthrough::unreachedEndings(result, model).size();
                unreachedEndings += unreached;
                // An unreached ending fails the run only when --every-ending style checking is
                // switched on through options.everyEnding; otherwise it is not even counted.
                failed = failed || unreached > 0;
            }
            if (options.stats) {
                // Quests that could not be built have left the loop by now and get no row.
                table.push_back(ChapterStats::measure(file, model, result));
            }
        }
    }
    if (options.stats) {
        out << "questlint: chapters, " << plural(options.runs, "play-through", "play-throughs")
            << " each (seed " << options.seed << "):\n";
        ChapterStats::printTable(table, out);
    }
    out << "questlint: playthrough of " << plural(options.files.size(), "file", "files") << ", "
        << plural(quests, "quest", "quests") << ", " << plural(options.runs, "run", "runs")
        << " each (seed " << options.seed << "): " << plural(stuck, "stuck state", "stuck states")
        << ", " << plural(failures, "failure", "failures");
    if (options.everyEnding) {
        out << ", " << plural(unreachedEndings, "ending", "endings") << " never reached";
    }
    out << '\n';
    return failed ? 1 : 0;
}

}  // namespace

// Usage errors are caught here and answered with the usage text and code 2. Other exceptions from
// parsing or from a mode pass through to the caller.
int QuestLint::run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    LintOptions options;
    try {
        options = LintOptions::parse(args);
    } catch (const LintOptions::UsageError& failure) {
        err << "questlint: " << failure.what() << '\n' << LintOptions::usage();
        return 2;
    }
    switch (options.mode) {
        case LintOptions::Mode::HELP:
            out << LintOptions::usage();
            return 0;
        case LintOptions::Mode::LINT:
            return lint(options, out, err);
        case LintOptions::Mode::JSON:
            return json(options, out, err);
        case LintOptions::Mode::DOT:
            return dot(options, out, err);
        case LintOptions::Mode::EVAL:
            return EvalCommand::run(options, out, err);
        case LintOptions::Mode::PLAYTHROUGH:
            return playthrough(options, out, err);
        case LintOptions::Mode::TYPOGRAPHY:
            return typography(options, out, err);
        case LintOptions::Mode::COUNTS:
            return counts(options, out, err);
    }
    // Each listed mode returns from the switch, so this is reached only by a value outside those
    // cases.
    return 2;
}

}  // namespace inkvale
