#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ArithmeticEvaluator.h"
#include "ChangedItemObj.h"
#include "ItemObj.h"

namespace inkvale {

// Decides whether an answer is visible. A condition is made of predicates joined by
// "или"/"+" (or), "и"/"*" (and) and parentheses. A predicate Sn is true when step n was
// passed; In (or just n) when item n is held, In:k when at least k of a counted item n
// are held; a leading "!" negates. The condition is rewritten into 0s and 1s and counted:
// visible when the sum is above zero.
class ConditionChecker {
public:
    // The evaluator of rewritten conditions, one for the process.
    static constexpr ArithmeticEvaluator DATA_TABLE{};

    // A predicate as it stands in a normalised condition.
    struct Predicate {
        std::string text;
        std::size_t position = 0;  // byte offset in the normalised condition
    };

    // What a predicate tests.
    struct PredicateTarget {
        bool negated = false;
        bool isStep = false;
        std::int32_t id = 0;
    };

    // True for an empty condition (also one of only spaces and line feeds); otherwise
    // whether the rewritten condition counts above zero. Fails with a GameError for an id
    // that is not an integer, an item id without description, and unbalanced parentheses
    // or a missing operand.
    static bool checkCondition(std::string_view condition,
                               std::span<const std::int32_t> stepsPassed,
                               std::span<const ChangedItemObj> itemsHave,
                               std::span<const ItemObj> itemDescriptions);

    // The condition rewritten into "0", "1", "+", "*", "(" and ")".
    static std::string processPredicates(std::span<const std::int32_t> stepsPassed,
                                         std::span<const ChangedItemObj> itemsHave,
                                         std::span<const ItemObj> itemDescriptions,
                                         std::string_view condition);

    static std::int64_t evaluateString(std::string_view expression);

    // "или" to "+", then every other "и" to "*", then line feeds and spaces removed.
    static std::string getFixedText(std::string_view text);

    // The source with the first occurrence of `find` replaced (unchanged when absent).
    static std::string replaceFirstOccurrence(std::string_view source, std::string_view find,
                                              std::string_view replacement);

    // The amount after the first ":" of a predicate; 0 without ":". A text that is not an
    // integer logs an error with report and counts as 1.
    static std::int32_t getAmountOfItemFromPredicat(std::string_view predicate);

    // The maximal runs between "(", ")", "*" and "+" of a normalised condition, in order.
    static std::vector<Predicate> splitPredicates(std::string_view fixedText);

    // Reads negation, kind and id. Fails with a GameError naming the predicate and the
    // condition (as written) when the id is not an integer.
    static PredicateTarget readPredicate(std::string_view predicate, std::string_view condition);
};

}  // namespace inkvale
