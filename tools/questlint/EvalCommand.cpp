/*
 * Evaluates one condition against the steps and items given on the command line and prints each
 * stage: the rewritten expression, its value, then the verdict. Results go to one stream;
 * warnings, failures and the game's logged errors go to the other.
 */
#include "EvalCommand.h"

#include <algorithm>

#include "QuestFileSession.h"
#include "quest_engine/ConditionChecker.h"

namespace inkvale {

// Relies on LintOptions::parse having ensured one file, a quest name and a condition; the
// optionals are dereferenced here without a test.
int EvalCommand::run(const LintOptions& options, std::ostream& out, std::ostream& err) {
    QuestFileSession session(options.files.front());
    const QuestObj* found = session.questForCommand(*options.quest, err);
    if (found == nullptr) {
        return 1;
    }
    const QuestObj& quest = *found;
    static const std::vector<ItemObj> none;
    const std::vector<ItemObj>& descriptions =
        quest.itemsDescriptions ? *quest.itemsDescriptions : none;
    // A mismatch only warns, and evaluation goes on with the item as given.
    for (const ChangedItemObj& held : options.items) {
        // Held items are matched by exact name; a near miss would silently count as absent.
        const bool described =
            std::any_of(descriptions.begin(), descriptions.end(),
                        [&](const ItemObj& item) { return item.name == held.name; });
        if (!described) {
            err << "questlint: warning: held item \"" << held.name
                << "\" matches no item description of quest \"" << quest.name
                << "\" by exact name\n";
        }
    }

    const std::string& condition = *options.condition;
    // Drops what was logged before this point, so the errors printed at the end belong to the
    // condition.
    session.log().clear();
    try {
        const std::string expression = ConditionChecker::processPredicates(
            options.steps, options.items, descriptions, condition);
        out << "expression: " << expression << '\n';
        // An empty expression has no value to compute, so evaluateString is skipped; the verdict
        // is still asked of checkCondition.
        if (expression.empty()) {
            out << "value: none (empty condition)\n";
        } else {
            out << "value: " << ConditionChecker::evaluateString(expression) << '\n';
        }
        const bool visible =
            ConditionChecker::checkCondition(condition, options.steps, options.items, descriptions);
        out << (visible ? "visible" : "hidden") << '\n';
    } catch (const std::exception& failure) {
        err << "questlint: condition \"" << condition << "\" fails: " << failure.what() << '\n';
        return 1;
    }
    // Each step above reads the predicates again, so the game's error lines repeat.
    std::vector<std::string> printed;
    for (const std::string& line : session.log().errorLines()) {
        if (std::find(printed.begin(), printed.end(), line) == printed.end()) {
            err << "questlint: game error: " << line << '\n';
            printed.push_back(line);
        }
    }
    return 0;
}

}  // namespace inkvale
