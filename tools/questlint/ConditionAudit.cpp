#include "ConditionAudit.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/ConditionChecker.h"

namespace inkvale {

namespace {

const ItemObj* findDescription(const std::vector<ItemObj>& descriptions, std::int32_t id) {
    const auto it = std::find_if(descriptions.begin(), descriptions.end(),
                                 [id](const ItemObj& item) { return item.id == id; });
    return it == descriptions.end() ? nullptr : &*it;
}

// The held counts that can change the value of a counted item's predicates: 0 and, for
// every amount asked, the amount and one less. Held numbers never go below 0.
std::vector<std::int32_t> countsThatMatter(const std::set<std::int32_t>& amounts) {
    std::set<std::int32_t> counts{0};
    for (const std::int32_t amount : amounts) {
        if (amount >= 0) {
            counts.insert(amount);
        }
        if (amount >= 1) {
            counts.insert(amount - 1);
        }
    }
    return {counts.begin(), counts.end()};
}

struct ItemStates {
    const ItemObj* description = nullptr;
    // The states tried for the item: not held (absent), or held with that number.
    std::vector<std::optional<std::int32_t>> states;
};

}  // namespace

ConditionAudit::Findings ConditionAudit::audit(std::string_view condition, const QuestObj& quest,
                                               const StepIndex& questSteps, RecordingLogSink& log) {
    Findings findings;
    if (condition.empty()) {
        return findings;
    }
    static const std::vector<ItemObj> none;
    const std::vector<ItemObj>& descriptions =
        quest.itemsDescriptions ? *quest.itemsDescriptions : none;

    log.clear();
    const std::string fixed = ConditionChecker::getFixedText(condition);
    bool readable = true;
    std::set<std::int32_t> namedSteps;
    std::map<std::int32_t, std::set<std::int32_t>> amountsByItem;
    std::set<std::int32_t> missingItems;
    for (const ConditionChecker::Predicate& predicate : ConditionChecker::splitPredicates(fixed)) {
        ConditionChecker::PredicateTarget target;
        try {
            target = ConditionChecker::readPredicate(predicate.text, condition);
        } catch (const std::exception& failure) {
            findings.problems.emplace_back(failure.what());
            readable = false;
            continue;
        }
        if (target.isStep) {
            if (questSteps.count(target.id) == 0 && namedSteps.count(target.id) == 0) {
                findings.problems.push_back("names step " + std::to_string(target.id) +
                                            ", which the quest lacks");
            }
            namedSteps.insert(target.id);
            continue;
        }
        if (findDescription(descriptions, target.id) == nullptr) {
            if (missingItems.insert(target.id).second) {
                findings.problems.push_back("names item " + std::to_string(target.id) +
                                            ", which has no description in the quest");
            }
            continue;
        }
        amountsByItem[target.id].insert(
            ConditionChecker::getAmountOfItemFromPredicat(predicate.text));
    }
    if (!readable) {
        return findings;
    }

    // Stand-in descriptions for the missing items let the real checker look at the rest
    // of the condition, so its other faults show in the same run.
    // The quest's own list is used as it is when nothing is missing (the usual case).
    std::vector<ItemObj> withStandIns;
    if (!missingItems.empty()) {
        withStandIns = descriptions;
        for (const std::int32_t id : missingItems) {
            withStandIns.emplace_back(std::nullopt,
                                      "questlint: undescribed item " + std::to_string(id), 0, id,
                                      std::nullopt, std::nullopt, std::nullopt);
        }
    }
    const std::vector<ItemObj>& evalDescriptions =
        missingItems.empty() ? descriptions : withStandIns;
    try {
        ConditionChecker::checkCondition(condition, {}, {}, evalDescriptions);
    } catch (const std::exception& failure) {
        findings.problems.push_back(std::string("does not evaluate: ") + failure.what());
    }
    std::set<std::string> seen;
    for (const std::string& line : log.errorLines()) {
        if (seen.insert(line).second) {
            findings.problems.push_back(line);
        }
    }
    log.clear();
    if (!findings.problems.empty()) {
        return findings;
    }

    // Every combination of the named steps (passed or not) and items (not held, or held
    // with a count that matters) is tried, while the number of combinations stays sane.
    const std::vector<std::int32_t> steps(namedSteps.begin(), namedSteps.end());
    std::vector<ItemStates> items;
    std::size_t total = 1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        total *= 2;
        if (total > MAX_STATES) {
            return findings;
        }
    }
    for (const auto& [id, amounts] : amountsByItem) {
        ItemStates item;
        item.description = findDescription(descriptions, id);
        item.states.emplace_back(std::nullopt);
        if (item.description->isSingular()) {
            item.states.emplace_back(1);
        } else {
            for (const std::int32_t count : countsThatMatter(amounts)) {
                item.states.emplace_back(count);
            }
        }
        total *= item.states.size();
        if (total > MAX_STATES) {
            return findings;
        }
        items.push_back(std::move(item));
    }

    std::vector<std::int32_t> passed;
    std::vector<ChangedItemObj> held;
    for (std::size_t state = 0; state < total; ++state) {
        passed.clear();
        held.clear();
        std::size_t rest = state;
        for (const std::int32_t step : steps) {
            if (rest % 2 == 1) {
                passed.push_back(step);
            }
            rest /= 2;
        }
        for (const ItemStates& item : items) {
            const std::optional<std::int32_t>& count = item.states[rest % item.states.size()];
            rest /= item.states.size();
            if (count) {
                held.emplace_back(item.description->name, *count);
            }
        }
        ++findings.statesTried;
        try {
            if (ConditionChecker::checkCondition(condition, passed, held, descriptions)) {
                log.clear();
                return findings;
            }
        } catch (const std::exception&) {
            // It evaluated above with nothing passed and nothing held; a state that makes
            // it fail says nothing about visibility, so the search gives up quietly.
            findings.statesTried = 0;
            log.clear();
            return findings;
        }
    }
    log.clear();
    findings.neverVisible = true;
    return findings;
}

}  // namespace inkvale
