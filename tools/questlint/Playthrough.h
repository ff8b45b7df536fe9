#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LintReader.h"
#include "platform/RecordingLogSink.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/QuestObj.h"

namespace inkvale {

// Random play-throughs of a built quest with the game's own answer actions and condition
// checker: a reader that always picks one of the visible answers at random, as a
// careless player would. It finds the states a player can be stranded in.
class Playthrough {
public:
    // A run that has not ended after this many steps shown is given up.
    static constexpr std::size_t STEP_BOUND = 10000;

    enum class EndingKind { SUCCESS, FAILURE, UNWRITTEN };

    struct Ending {
        EndingKind kind = EndingKind::FAILURE;
        // The end step; for an unwritten branch, the step whose answer led into it.
        std::int32_t stepId = 0;
        // clang-tidy 14 mistakes the defaulted comparison for a literal 0 used as null.
        friend auto operator<=>(const Ending&,
                                const Ending&) = default;  // NOLINT(modernize-use-nullptr)
    };

    // Something that went wrong, counted, with the path of the first run it happened in.
    struct Incident {
        std::size_t count = 0;
        std::vector<std::int32_t> path;
    };

    struct Result {
        std::uint64_t runs = 0;
        std::map<Ending, std::size_t> endings;
        std::vector<std::int32_t> neverReached;  // file order
        std::map<std::int32_t, Incident> stuck;  // by step
        Incident unended;                        // runs beyond STEP_BOUND
        // By step id and answer id (0 for the quest's start), the failure's message.
        std::map<std::pair<std::int32_t, std::int32_t>, std::pair<std::string, Incident>> failures;
        std::vector<std::string> gameErrors;  // distinct error lines the game logged
        // Distinct sets of shared items held at the successful endings: what a passed
        // quest hands to the next quest of its scenario.
        std::vector<std::vector<ChangedItemObj>> carriedOut;
        std::uint64_t runsWithCarriedItems = 0;
        // Steps shown over all runs, each run's start and end step included.
        std::uint64_t stepsShown = 0;

        [[nodiscard]] bool failed() const {
            return !stuck.empty() || unended.count > 0 || !failures.empty();
        }
        // Runs that passed the quest: the ending's answer offered to continue with success.
        [[nodiscard]] std::uint64_t successfulRuns() const;
    };

    // `reader` and `log` are the stand-ins bound in the current game process. The same
    // seed gives the same runs on every platform. With `carriedIn` (the previous quest's
    // carriedOut), every second run starts with one of those item sets, as a player who
    // passed the previous chapter does; the others start with nothing.
    static Result play(const QuestObj& model, const IMiniQuest& quest, LintReader& reader,
                       RecordingLogSink& log, std::uint64_t runs, std::uint64_t seed,
                       const std::vector<std::vector<ChangedItemObj>>& carriedIn = {});

    // At most this many distinct carried item sets are kept per quest.
    static constexpr std::size_t CARRIED_SETS_BOUND = 256;

    // An index below `count` (count > 0), uniform, computed the same way everywhere.
    static std::size_t pick(std::mt19937_64& random, std::size_t count);

    // The end steps of `model` that no run of `result` reached, in file order.
    static std::vector<std::int32_t> unreachedEndings(const Result& result, const QuestObj& model);

    // The human report on `out`; stuck states, failures and unended runs also as
    // "FILE:LINE: ..." on `err`, unreached steps as warnings there. With `everyEnding`, an
    // end step no run reached is reported as a problem instead (the caller fails the run).
    static void report(const Result& result, const QuestObj& model, const std::string& file,
                       bool everyEnding, std::ostream& out, std::ostream& err);

    // "0 -> 3 -> 9", shortened in the middle for long runs.
    static std::string pathText(const std::vector<std::int32_t>& path);
};

}  // namespace inkvale
