/*
 * Checks the quests of one file without playing them and returns the findings sorted by line.
 * QuestChecker::check() takes the parsed model from the session and runs a QuestCheck over each
 * quest, which first indexes the steps by id and then tests item forms, steps, answers and the
 * paths from step 0. Optional long-word warnings follow, and last come the game's own build and
 * load failures, added only where no problem already stands on their line. That order matters,
 * since a failure is weighed against the findings gathered before it.
 */
#include "QuestChecker.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ConditionAudit.h"
#include "LongWordCheck.h"
#include "QuestFileSession.h"
#include "platform/TextUtil.h"
#include "quest_engine/ItemWording.h"

namespace inkvale {

namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A condition shown inside a one-line diagnostic.
std::string oneLine(std::string_view text) {
    // Carriage returns go first, so a "\r\n" line end turns into one space and not two.
    std::string line = TextUtil::replaceAll(text, "\r", "");
    line = TextUtil::replaceAll(line, "\n", " ");
    return line;
}

std::string answerName(const AnswerObj& answer, const StepObj& step) {
    return "answer " + std::to_string(answer.id) + " of step " + std::to_string(step.id);
}

// The checks of a single quest, meant for one run(): the step index is filled there and never
// emptied, so a second run would report each step id as repeated. Findings are appended to the
// caller's list, which may already hold those of earlier quests.
class QuestCheck {
public:
    QuestCheck(const QuestObj& quest, RecordingLogSink& log, std::vector<Diagnostic>& out)
        : quest_(quest), log_(log), out_(out) {}

    void run() {
        // Must come first: the answer checks, the condition audit and the reachability walk all
        // look steps up in the index.
        indexSteps();
        if (quest_.itemsDescriptions) {
            for (const ItemObj& item : *quest_.itemsDescriptions) {
                checkItemForms(item);
            }
        }
        // Walks the quest's own list and not the index, so a step with a repeated id has its
        // answers checked as well.
        for (const StepObj& step : quest_.steps) {
            checkStep(step);
        }
        checkReachability();
    }

private:
    // The last field of a Diagnostic tells a warning from a problem. The difference goes beyond
    // wording: addUnexplained() lets only a problem stand for a failure of the game's loading.
    void problem(int line, std::string message) {
        out_.push_back(Diagnostic{line, std::move(message), false});
    }
    void warning(int line, std::string message) {
        out_.push_back(Diagnostic{line, std::move(message), true});
    }

    // The Russian forms a description may give (ItemWording): a form the game cannot use
    // falls back to the plain label without a word, so it is a problem here; forms the game
    // never shows (of a hidden item, units of a singular one) are warned about.
    void checkItemForms(const ItemObj& item) {
        const std::string name = "item " + quoted(item.name) + " of quest " + quoted(quest_.name);
        // The test for an empty form comes first because front() and back() of an empty view are
        // undefined.
        const auto badEnds = [](std::string_view form) {
            return form.empty() || form.front() == ' ' || form.back() == ' ';
        };
        // A missing accusative is fine; one that is given but empty is a problem.
        if (item.accusative && badEnds(*item.accusative)) {
            problem(item.sourceLine, name + ": accusative " + quoted(*item.accusative) +
                                         " is empty or has a space at an end");
        }
        if (item.units) {
            std::vector<std::string_view> forms;
            std::string_view rest = *item.units;
            // Cuts one form off the front in each round, so n separators give n + 1 forms: "a|b"
            // gives two, and "a||c" gives three with an empty one in the middle. The views point
            // into the item's own string.
            for (std::size_t cut = rest.find(ItemWording::UNIT_SEPARATOR);;
                 cut = rest.find(ItemWording::UNIT_SEPARATOR)) {
                // In the last round `cut` is npos and substr() takes all that is left, so the
                // final form is stored before the loop ends.
                forms.push_back(rest.substr(0, cut));
                if (cut == std::string_view::npos) {
                    break;
                }
                rest.remove_prefix(cut + 1);
            }
            // Both the number of forms and each form must hold: "a|b" fails on the number, "a||c"
            // on its empty middle form.
            const bool wellFormed =
                forms.size() == 3 && std::none_of(forms.begin(), forms.end(), badEnds);
            if (!wellFormed) {
                problem(item.sourceLine,
                        name + ": units " + quoted(*item.units) +
                            " must be three forms split by \"|\", for 1, for 2 to 4 and for 5 "
                            "(\"дублон|дублона|дублонов\"), none empty or with a space at an end");
            }
            if (item.isSingular()) {
                warning(
                    item.sourceLine,
                    name + " is singular: its units are never shown, it is held without a count");
            }
        }
        // Independent of the checks above, so a hidden item with malformed forms gets both the
        // problem and this warning.
        if (item.isHidden() && (item.accusative || item.units)) {
            warning(item.sourceLine, name +
                                         " is hidden: its forms are never shown, nothing "
                                         "about it is announced");
        }
    }

    void indexSteps() {
        for (const StepObj& step : quest_.steps) {
            // emplace() leaves an existing entry alone and returns it, which gives the message the
            // line of the first step. For ids 0, 4, 4 the second 4 is reported and the index keeps
            // the first. The stored pointers lead into the quest's steps, which must not change
            // meanwhile.
            const auto [it, inserted] = steps_.emplace(step.id, &step);
            if (!inserted) {
                problem(step.sourceLine, "step id " + std::to_string(step.id) +
                                             " repeated in quest " + quoted(quest_.name) +
                                             " (first at line " +
                                             std::to_string(it->second->sourceLine) + ")");
            }
        }
    }

    void checkStep(const StepObj& step) {
        // The answers of an end step are not examined at all: a bad goto or condition there raises
        // no finding of its own. The reachability walk ignores them too.
        if (step.isEnd()) {
            if (!step.answers.empty()) {
                warning(step.sourceLine,
                        "end step " + std::to_string(step.id) +
                            " has answers; the game ignores them and offers only its final "
                            "answer");
            }
            return;
        }
        // Reported here because the loop below has nothing to visit for such a step.
        if (step.answers.empty()) {
            problem(step.sourceLine, "step " + std::to_string(step.id) + " of quest " +
                                         quoted(quest_.name) +
                                         " is not an end step and has no answers");
        }
        for (const AnswerObj& answer : step.answers) {
            checkAnswer(answer, step);
        }
    }

    void checkAnswer(const AnswerObj& answer, const StepObj& step) {
        // The sign is tested before the lookup, so goto -1 gives a warning about an unwritten
        // branch, while goto 7 in a quest without step 7 is a problem.
        if (answer.gotoElem < 0) {
            warning(answer.gotoLine, answerName(answer, step) +
                                         " leads to an unwritten branch (goto " +
                                         std::to_string(answer.gotoElem) +
                                         "): the game ends the quest with an error there");
        } else if (steps_.count(answer.gotoElem) == 0) {
            problem(answer.gotoLine, answerName(answer, step) + " goes to step " +
                                         std::to_string(answer.gotoElem) + ", which quest " +
                                         quoted(quest_.name) + " lacks");
        }

        // A missing condition and an empty one are treated alike: there is nothing to audit.
        if (answer.condition && !answer.condition->empty()) {
            const ConditionAudit::Findings findings =
                ConditionAudit::audit(*answer.condition, quest_, steps_, log_);
            const std::string prefix = answerName(answer, step) + ": condition " +
                                       quoted(oneLine(*answer.condition)) + ": ";
            for (const std::string& message : findings.problems) {
                problem(answer.conditionLine, prefix + message);
            }
            // A condition that can never hold is a warning, apart from the audit's problems, and
            // it does not by itself explain a failure to load.
            if (findings.neverVisible) {
                warning(answer.conditionLine,
                        answerName(answer, step) + " can never be visible: condition " +
                            quoted(oneLine(*answer.condition)) +
                            " is false whichever of the steps and items it names the player has");
            }
        }

        if (answer.items) {
            static const std::vector<ItemObj> none;
            // A quest without descriptions uses the empty list, so each item its answers change is
            // reported as undescribed.
            const std::vector<ItemObj>& descriptions =
                quest_.itemsDescriptions ? *quest_.itemsDescriptions : none;
            for (std::size_t i = 0; i < answer.items->size(); ++i) {
                const ChangedItemObj& change = (*answer.items)[i];
                // The description is found without regard to letter case, as the answer
                // action finds it.
                const auto description = std::find_if(
                    descriptions.begin(), descriptions.end(), [&](const ItemObj& item) {
                        return TextUtil::equalsIgnoreCase(item.name, change.name);
                    });
                // `itemLines` runs parallel to `items` but may be shorter; an item beyond its end
                // is reported at the answer's line.
                const int line =
                    i < answer.itemLines.size() ? answer.itemLines[i] : answer.sourceLine;
                // Two cases are told apart: no description under any letter case is a problem, and
                // one that differs only in case, such as "Key" for "key", is a warning.
                if (description == descriptions.end()) {
                    problem(line, answerName(answer, step) + " changes item " +
                                      quoted(change.name) + ", which has no description in quest " +
                                      quoted(quest_.name));
                } else if (description->name != change.name) {
                    // A gained item is kept under the name as the answer writes it, and held
                    // items are matched by exact name: conditions would not see it, and a
                    // loss would not find it.
                    warning(line, answerName(answer, step) + " writes item " + quoted(change.name) +
                                      " unlike its description " + quoted(description->name) +
                                      ": held items are matched by exact name, so conditions "
                                      "and other answers miss it");
                }
            }
        }
    }

    // Steps reachable from step 0 along the gotos of non-end steps, conditions ignored.
    void checkReachability() {
        const auto start = steps_.find(0);
        // Stops here, since without a start each step would be reported as unreachable on top of
        // the one real cause.
        if (start == steps_.end()) {
            problem(quest_.sourceLine,
                    "quest " + quoted(quest_.name) + " has no step 0 to start from");
            return;
        }
        // An id is marked when it is queued, not when it is taken out, so each step is queued at
        // most once and quests with loops still come to an end.
        std::set<std::int32_t> reached{0};
        std::deque<const StepObj*> queue{start->second};
        bool endReached = false;
        while (!queue.empty()) {
            const StepObj& step = *queue.front();
            queue.pop_front();
            // An end step is where a path stops, so its answers are not followed.
            if (step.isEnd()) {
                endReached = true;
                continue;
            }
            for (const AnswerObj& answer : step.answers) {
                const auto target = steps_.find(answer.gotoElem);
                // The insert stands last, so only the id of an existing step is marked; its result
                // is true the first time alone, which keeps a step already seen out of the queue.
                if (answer.gotoElem >= 0 && target != steps_.end() &&
                    reached.insert(answer.gotoElem).second) {
                    queue.push_back(target->second);
                }
            }
        }
        for (const auto& [id, step] : steps_) {
            if (reached.count(id) == 0) {
                problem(step->sourceLine, "step " + std::to_string(id) + " of quest " +
                                              quoted(quest_.name) +
                                              " cannot be reached from step 0");
            }
        }
        // Not implied by the loop above: steps 0 and 1 that lead only to each other are both
        // reached, yet the quest cannot end.
        if (!endReached) {
            problem(quest_.sourceLine,
                    "quest " + quoted(quest_.name) + " has no end step reachable from step 0");
        }
    }

    // Held by reference, like the log and the findings, so the check must not outlive the
    // arguments it was built with.
    const QuestObj& quest_;
    RecordingLogSink& log_;
    std::vector<Diagnostic>& out_;
    ConditionAudit::StepIndex steps_;  // the first step of each id
};

// A failure of the game's own loading that no finding above explains is reported as it
// is, so questlint never passes a file the game refuses.
void addUnexplained(const std::optional<Diagnostic>& failure, std::vector<Diagnostic>& out) {
    if (!failure) {
        return;
    }
    // A problem on the same line counts as the explanation, whatever it says. A warning does not,
    // as the file would then seem loadable.
    const bool explained = std::any_of(out.begin(), out.end(), [&](const Diagnostic& found) {
        return !found.warning && found.line == failure->line;
    });
    if (!explained) {
        out.push_back(Diagnostic{failure->line,
                                 "the game cannot load this file: " + failure->message, false});
    }
}

}  // namespace

// Findings of the whole file gather in one list. A null `words` leaves the long-word check out.
std::vector<Diagnostic> QuestChecker::check(QuestFileSession& session, LongWordCheck* words) {
    std::vector<Diagnostic> found;
    // Without a parsed file there is no model to go through, so this failure is returned alone,
    // before the model is dereferenced.
    if (session.readFailure()) {
        found.push_back(*session.readFailure());
        return found;
    }
    const QuestCollection& collection = *session.model();
    std::map<std::string, int> questLines;
    for (std::size_t i = 0; i < collection.quests.size(); ++i) {
        const QuestObj& quest = collection.quests[i];
        // Keeps the line of the first quest with the name. A repeated quest is reported and then
        // still checked in full.
        const auto [it, inserted] = questLines.emplace(quest.name, quest.sourceLine);
        if (!inserted) {
            found.push_back(Diagnostic{quest.sourceLine,
                                       "quest name " + quoted(quest.name) +
                                           " repeated in the file (first at line " +
                                           std::to_string(it->second) + ")",
                                       false});
        }
        // A new object for each quest starts with an empty step index, so the same step id in two
        // quests is no repetition.
        QuestCheck(quest, session.log(), found).run();
        if (words != nullptr) {
            words->check(quest, found);
        }
        // Comes after the quest's own checks so that their problems can explain the failure. `i`
        // ties the build result to the quest at the same place in the model.
        addUnexplained(session.buildFailure(i), found);
    }
    // Weighed against everything found so far, including build failures just added, so a failure
    // on the same line is not reported twice.
    addUnexplained(session.loadFailure(), found);
    // A stable sort keeps findings on the same line in the order they were made.
    std::stable_sort(found.begin(), found.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return found;
}

}  // namespace inkvale
