/*
 * Plays a built quest at random many times over and tells what became of the runs. play() walks a
 * run from the start step: it collects the answers whose conditions hold, picks one, runs its
 * action and reads from the LintReader whether the quest goes on or ends. Outcomes gather in one
 * Result, while the passed steps and held items start afresh with each run. The reader and the log
 * outlive a single answer, so both are emptied at set points to tie what they hold to the answer
 * just tried. report() then sets the Result against the model, which supplies the source lines.
 */
#include "Playthrough.h"

#include <algorithm>
#include <span>

#include "platform/log/RecordingErrorReports.h"
#include "platform/log/SimpleLogger.h"
#include "quest_engine/ConditionChecker.h"

namespace inkvale {

namespace {

// Lengths beyond which a path is shown by its start and its end.
constexpr std::size_t PATH_HEAD = 10;
constexpr std::size_t PATH_TAIL = 25;

// A count of zero marks the first occurrence, so the path is copied once and later runs only raise
// the count.
void record(Playthrough::Incident& incident, const std::vector<std::int32_t>& path) {
    if (incident.count == 0) {
        incident.path = path;
    }
    ++incident.count;
}

// The game's error lines go to the result once each; the recorded error reports, which
// questlint does not read, are dropped so that long runs do not pile them up.
void collectGameErrors(RecordingLogSink& log, std::vector<std::string>& gameErrors) {
    // `gameErrors` belongs to the whole Result, so a line repeated in a later run is dropped too;
    // the lines keep the order in which they first appeared.
    for (const std::string& line : log.errorLines()) {
        if (std::find(gameErrors.begin(), gameErrors.end(), line) == gameErrors.end()) {
            gameErrors.push_back(line);
        }
    }
    // Emptying the sink means the next call sees only lines logged since this one.
    log.clear();
    SimpleLogger::defaultErrorReports().clear();
}

// Gives the first step with the id, or null when there is none. The pointer leads into
// `model.steps` and holds only while that vector is unchanged.
const StepObj* findStep(const QuestObj& model, std::int32_t id) {
    const auto it = std::find_if(model.steps.begin(), model.steps.end(),
                                 [id](const StepObj& step) { return step.id == id; });
    return it == model.steps.end() ? nullptr : &*it;
}

// Falls back to the quest's own line, so a diagnostic has a line even for an id the model lacks.
int stepLine(const QuestObj& model, std::int32_t id) {
    const StepObj* step = findStep(model, id);
    return step != nullptr ? step->sourceLine : model.sourceLine;
}

// Falls back from the answer to its step and from the step to the quest, whichever is the nearest
// that the model has.
int answerLine(const QuestObj& model, std::int32_t stepId, std::int32_t answerId) {
    const StepObj* step = findStep(model, stepId);
    if (step == nullptr) {
        return model.sourceLine;
    }
    for (const AnswerObj& answer : step->answers) {
        if (answer.id == answerId) {
            return answer.sourceLine;
        }
    }
    return step->sourceLine;
}

// The held items a passed quest hands on: those its own descriptions mark as shared.
std::vector<ChangedItemObj> sharedItems(const std::vector<ChangedItemObj>& held,
                                        std::span<const ItemObj> descriptions) {
    // Names are matched exactly, and the result keeps the order of `held`, which matters to the
    // comparison in keepCarried().
    std::vector<ChangedItemObj> shared;
    for (const ChangedItemObj& item : held) {
        const bool isShared =
            std::any_of(descriptions.begin(), descriptions.end(),
                        [&](const ItemObj& d) { return d.name == item.name && d.isShare(); });
        if (isShared) {
            shared.push_back(item);
        }
    }
    return shared;
}

// Vectors compare element by element, so the same items held in another order count as a different
// set. Once the bound is met, further sets are dropped and the earlier ones stay.
void keepCarried(std::vector<ChangedItemObj> items,
                 std::vector<std::vector<ChangedItemObj>>& carried) {
    if (carried.size() < Playthrough::CARRIED_SETS_BOUND &&
        std::find(carried.begin(), carried.end(), items) == carried.end()) {
        carried.push_back(std::move(items));
    }
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// The mt19937_64 sequence is fixed by the C++ standard, while std::uniform_int_distribution may
// differ between libraries; plain arithmetic on the raw values keeps a seed's runs the same
// everywhere.
std::size_t Playthrough::pick(std::mt19937_64& random, std::size_t count) {
    // Rejection keeps every index equally likely: values below `threshold` (2^64 mod
    // count) would make the lowest indices a little likelier.
    const auto range = static_cast<std::uint64_t>(count);
    // Unsigned wrap-around makes `0 - range` equal 2^64 - range, which has the same remainder as
    // 2^64 itself. For a count of 10 the threshold is 6, so the values 0 to 5 are drawn again; for
    // a count of 4 it is 0 and no value is refused.
    const std::uint64_t threshold = (std::uint64_t{0} - range) % range;
    while (true) {
        const std::uint64_t value = random();
        if (value >= threshold) {
            return static_cast<std::size_t>(value % range);
        }
    }
}

Playthrough::Result Playthrough::play(const QuestObj& model, const IMiniQuest& quest,
                                      LintReader& reader, RecordingLogSink& log, std::uint64_t runs,
                                      std::uint64_t seed,
                                      const std::vector<std::vector<ChangedItemObj>>& carriedIn) {
    Result result;
    result.runs = runs;
    std::mt19937_64 random(seed);
    static const std::vector<ItemObj> none;
    const std::vector<ItemObj>* described = quest.getItemsDescriptions();
    // Both arms are const lvalues, so the span views the quest's own vector or `none`. An arm that
    // made a temporary vector would leave the span dangling.
    const std::span<const ItemObj> descriptions = described != nullptr ? *described : none;

    // `reached` grows over all the runs; the containers below it are reused but emptied within
    // them.
    std::set<std::int32_t> reached;
    std::vector<std::int32_t> passed;
    std::vector<ChangedItemObj> held;
    std::vector<const Answer*> visible;
    // Lines logged before the first run are not errors of play.
    log.clear();
    for (std::uint64_t run = 0; run < runs; ++run) {
        passed.clear();
        held.clear();
        // Odd runs carry items: of 5 runs, runs 1 and 3 do, and a single run starts with nothing.
        // The extra pick draws from the same generator, so passing `carriedIn` also changes the
        // choices that follow it.
        if (!carriedIn.empty() && run % 2 == 1) {
            held = carriedIn[pick(random, carriedIn.size())];
            ++result.runsWithCarriedItems;
        }
        const MiniStep* step = nullptr;
        try {
            step = &quest.getStartStep();
        } catch (const std::exception& failure) {
            // A start that throws is counted against all the runs at once and no more are tried.
            // The path stays empty, which report() checks before giving an example.
            auto& [message, incident] = result.failures[{0, 0}];
            message = std::string("cannot start: ") + failure.what();
            incident.count = static_cast<std::size_t>(runs);
            break;
        }
        for (std::size_t shown = 0;; ++shown) {
            // Tested before the step is recorded, so a run given up has exactly STEP_BOUND steps
            // in its path.
            if (shown >= STEP_BOUND) {
                record(result.unended, passed);
                break;
            }
            // What the reader's step display does: the shown step counts as passed.
            passed.push_back(step->id);
            reached.insert(step->id);
            ++result.stepsShown;

            visible.clear();
            // Remembers the answer being tested, so the handler can name it. It is set before the
            // call that may throw, hence never null there.
            const Answer* current = nullptr;
            try {
                for (const Answer& answer : step->answers) {
                    current = &answer;
                    // An answer without a condition is tested with an empty one. The current step
                    // is already in `passed`, so a condition may refer to the step it stands in.
                    if (ConditionChecker::checkCondition(answer.condition.value_or(""), passed,
                                                         held, descriptions)) {
                        visible.push_back(&answer);
                    }
                }
            } catch (const std::exception& failure) {
                // The handler lies outside the answer loop, so its `break` ends the run, even when
                // earlier answers of the step were visible.
                auto& [message, incident] = result.failures[{step->id, current->id}];
                message = std::string("condition fails: ") + failure.what();
                record(incident, passed);
                collectGameErrors(log, result.gameErrors);
                break;
            }
            // Collected before the stuck test, so lines logged by the conditions are kept for a
            // run that ends here.
            collectGameErrors(log, result.gameErrors);
            if (visible.empty()) {
                record(result.stuck[step->id], passed);
                break;
            }

            // pick() needs a count above zero, which the test for an empty list has just ensured.
            const Answer& chosen = *visible[pick(random, visible.size())];
            // The outcome is read from the reader after the action, so what the previous answer
            // left there must go first, or it would pass for the result of this one.
            reader.clear();
            try {
                chosen.action(held);
            } catch (const std::exception& failure) {
                auto& [message, incident] = result.failures[{step->id, chosen.id}];
                message = std::string("answer fails: ") + failure.what();
                record(incident, passed);
                collectGameErrors(log, result.gameErrors);
                break;
            }
            collectGameErrors(log, result.gameErrors);
            // The optional tells whether an offer was made, its value whether the quest was
            // passed. An answer that makes an offer counts as an ending, whatever else the reader
            // holds.
            if (reader.continueOffer) {
                ++result.endings[Ending{
                    *reader.continueOffer ? EndingKind::SUCCESS : EndingKind::FAILURE, step->id}];
                // Only a passed quest hands items on, so a failed ending leaves `carriedOut`
                // alone.
                if (*reader.continueOffer) {
                    keepCarried(sharedItems(held, descriptions), result.carriedOut);
                }
                break;
            }
            if (reader.endedWith) {
                // The last entry of `passed` is the current step, so the one before it led here:
                // for 0, 3, 7 the branch is booked under 3. A path of one step has no predecessor
                // and uses the step itself.
                const std::int32_t from = passed.size() >= 2 ? passed[passed.size() - 2] : step->id;
                ++result.endings[Ending{EndingKind::UNWRITTEN, from}];
                break;
            }
            // Without this test the next round would follow a null step.
            if (reader.shownStep == nullptr) {
                auto& [message, incident] = result.failures[{step->id, chosen.id}];
                message = "the answer neither shows a step nor ends the quest";
                record(incident, passed);
                break;
            }
            // The pointer is copied out before the reader is cleared in the next round.
            step = reader.shownStep;
        }
    }

    // `listed` keeps an id that the model repeats from being reported twice.
    std::set<std::int32_t> listed;
    for (const StepObj& step : model.steps) {
        if (reached.count(step.id) == 0 && listed.insert(step.id).second) {
            result.neverReached.push_back(step.id);
        }
    }
    return result;
}

// Each success step has its own entry in `endings`, so their counts are added up.
std::uint64_t Playthrough::Result::successfulRuns() const {
    std::uint64_t count = 0;
    for (const auto& [ending, runs] : endings) {
        if (ending.kind == EndingKind::SUCCESS) {
            count += runs;
        }
    }
    return count;
}

std::vector<std::int32_t> Playthrough::unreachedEndings(const Result& result,
                                                        const QuestObj& model) {
    std::vector<std::int32_t> unreached;
    for (const std::int32_t id : result.neverReached) {
        const StepObj* step = findStep(model, id);
        if (step != nullptr && step->isEnd()) {
            unreached.push_back(id);
        }
    }
    return unreached;
}

std::string Playthrough::pathText(const std::vector<std::int32_t>& path) {
    std::string text;
    // The extra 1 spares a path of 36 steps, where only one step would be hidden. With 37 the text
    // shows 10 steps, "(2 steps)" and the last 25.
    const bool shorten = path.size() > PATH_HEAD + PATH_TAIL + 1;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (shorten && i == PATH_HEAD) {
            text += " -> ... (" + std::to_string(path.size() - PATH_HEAD - PATH_TAIL) + " steps)";
            // Stops one short of the tail because the loop still adds 1: for 37 steps i becomes 11
            // and the tail starts at index 12.
            i = path.size() - PATH_TAIL - 1;
            continue;
        }
        if (i > 0) {
            text += " -> ";
        }
        text += std::to_string(path[i]);
    }
    return text;
}

void Playthrough::report(const Result& result, const QuestObj& model, const std::string& file,
                         bool everyEnding, std::ostream& out, std::ostream& err) {
    const std::string quest = "quest \"" + model.name + "\"";
    out << file << ": " << quest << ": " << plural(result.runs, "play-through", "play-throughs");
    if (result.runsWithCarriedItems > 0) {
        out << ", " << result.runsWithCarriedItems
            << " of them with the items the previous quest hands on";
    }
    out << '\n';
    // The map orders endings by kind and then by step id, so successes come first and unwritten
    // branches last.
    for (const auto& [ending, count] : result.endings) {
        switch (ending.kind) {
            case EndingKind::SUCCESS:
                out << "  ending " << ending.stepId << " (success): " << count << '\n';
                break;
            case EndingKind::FAILURE:
                out << "  ending " << ending.stepId << " (failure): " << count << '\n';
                break;
            case EndingKind::UNWRITTEN:
                out << "  unwritten branch after step " << ending.stepId << ": " << count << '\n';
                break;
        }
    }
    if (!result.neverReached.empty()) {
        out << "  never reached: " << (result.neverReached.size() == 1 ? "step" : "steps");
        for (std::size_t i = 0; i < result.neverReached.size(); ++i) {
            const std::int32_t id = result.neverReached[i];
            const StepObj* step = findStep(model, id);
            const bool ending = step != nullptr && step->isEnd();
            out << (i == 0 ? " " : ", ") << id;
            // Only an end step under `everyEnding` loses the warning prefix; an ordinary unreached
            // step stays a warning in both modes.
            err << file << ':' << stepLine(model, id) << ": "
                << (everyEnding && ending ? "" : "warning: ") << quest << ": "
                << (ending ? "ending " : "step ") << id << " never reached in "
                << plural(result.runs, "play-through", "play-throughs") << '\n';
        }
        out << '\n';
    }
    for (const auto& [stepId, incident] : result.stuck) {
        out << "  stuck at step " << stepId
            << " (every answer hidden): " << plural(incident.count, "run", "runs") << ", e.g. "
            << pathText(incident.path) << '\n';
        err << file << ':' << stepLine(model, stepId) << ": " << quest << ": stuck at step "
            << stepId << ", every answer hidden, after " << pathText(incident.path) << '\n';
    }
    if (result.unended.count > 0) {
        out << "  not ended within " << STEP_BOUND
            << " steps: " << plural(result.unended.count, "run", "runs") << ", e.g. "
            << pathText(result.unended.path) << '\n';
        // A run that goes on too long has no single step to point at, so the quest's line stands
        // for it.
        err << file << ':' << model.sourceLine << ": " << quest << ": "
            << plural(result.unended.count, "play-through", "play-throughs")
            << " did not end within " << STEP_BOUND << " steps, e.g. "
            << pathText(result.unended.path) << '\n';
    }
    for (const auto& [where, failure] : result.failures) {
        const auto& [message, incident] = failure;
        const auto [stepId, answerId] = where;
        out << "  failure at step " << stepId << ", answer " << answerId << ": " << message << ": "
            << plural(incident.count, "run", "runs");
        if (!incident.path.empty()) {
            out << ", e.g. " << pathText(incident.path);
        }
        out << '\n';
        err << file << ':' << answerLine(model, stepId, answerId) << ": " << quest << ": step "
            << stepId << ", answer " << answerId << ": " << message;
        if (!incident.path.empty()) {
            err << " (after " << pathText(incident.path) << ")";
        }
        err << '\n';
    }
    // Reported as warnings, in keeping with Result::failed(), which does not count logged errors.
    for (const std::string& line : result.gameErrors) {
        out << "  game error: " << line << '\n';
        err << file << ':' << model.sourceLine << ": warning: " << quest
            << ": game error in play: " << line << '\n';
    }
}

}  // namespace inkvale
