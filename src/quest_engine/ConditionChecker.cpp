/*
 * Decides whether a condition holds by turning it into arithmetic. The text is normalised so that
 * "или" becomes '+' and "и" becomes '*', then cut into predicates about passed steps and held
 * items. Each predicate is replaced by 1 or 0, and the condition holds when the resulting
 * expression is above zero. An unreadable id or an item without a description throws, while an
 * unreadable amount is logged and read as 1.
 */
#include "ConditionChecker.h"

#include <algorithm>
#include <optional>

#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

// '!' and ':' are not separators, because they belong to the predicate they stand in.
bool isSeparator(char c) {
    return c == '(' || c == ')' || c == '*' || c == '+';
}

std::string withoutChars(std::string_view text, std::string_view drop) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (drop.find(c) == std::string_view::npos) {
            result.push_back(c);
        }
    }
    return result;
}

// The value of one item predicate, by the table of plain and negated forms.
bool itemValue(bool negated, std::int32_t amount, const ItemObj& description,
               const ChangedItemObj* held) {
    // An item missing from the list fails the plain form even for amount 0, and satisfies the
    // negated one.
    if (held == nullptr) {
        return negated;
    }
    // For a singular item being listed is enough: neither the amount nor the held number is looked
    // at.
    if (description.isSingular()) {
        return !negated;
    }
    if (!negated) {
        return held->number >= amount;
    }
    // A predicate without an amount reads as 0, and "less than 0" would not be true of an item
    // held 0 times, so this asks for exactly none. With 3 held, "!7" is false but "!7:5" is true,
    // as 3 < 5.
    if (amount == 0) {
        return held->number == 0;
    }
    return held->number < amount;
}

bool predicateValue(const ConditionChecker::Predicate& predicate,
                    std::span<const std::int32_t> stepsPassed,
                    std::span<const ChangedItemObj> itemsHave,
                    std::span<const ItemObj> itemDescriptions, std::string_view condition) {
    const ConditionChecker::PredicateTarget target =
        ConditionChecker::readPredicate(predicate.text, condition);
    if (target.isStep) {
        const bool passed =
            std::find(stepsPassed.begin(), stepsPassed.end(), target.id) != stepsPassed.end();
        // Inequality of the two flags flips the answer for a negated predicate.
        return passed != target.negated;
    }
    const std::int32_t amount = ConditionChecker::getAmountOfItemFromPredicat(predicate.text);
    const auto description =
        std::find_if(itemDescriptions.begin(), itemDescriptions.end(),
                     [&](const ItemObj& item) { return item.id == target.id; });
    // Conditions name items by id but the held list names them by text, so the description links
    // the two. There is no short cut through '+' or '*': a missing description throws even if
    // another predicate would settle the condition.
    if (description == itemDescriptions.end()) {
        throw GameError("Description for item not found by id: " + std::to_string(target.id) +
                        ", condition: " + std::string(condition));
    }
    // The first entry with the name counts; numbers of duplicates are not added up.
    const auto held =
        std::find_if(itemsHave.begin(), itemsHave.end(),
                     [&](const ChangedItemObj& item) { return item.name == description->name; });
    return itemValue(target.negated, amount, *description,
                     held == itemsHave.end() ? nullptr : &*held);
}

}  // namespace

bool ConditionChecker::checkCondition(std::string_view condition,
                                      std::span<const std::int32_t> stepsPassed,
                                      std::span<const ChangedItemObj> itemsHave,
                                      std::span<const ItemObj> itemDescriptions) {
    if (condition.empty()) {
        return true;
    }
    const std::string expression =
        processPredicates(stepsPassed, itemsHave, itemDescriptions, condition);
    // A condition of nothing but spaces and line feeds says nothing, so it hides nothing.
    if (expression.empty()) {
        return true;
    }
    // Sums can exceed 1: "S1+S2" with both steps passed gives 1+1 = 2, hence the test for above
    // zero.
    return evaluateString(expression) > 0;
}

// With step 1 passed and item 21 not held, "S1 и 21:2" is normalised to "S1*21:2" and becomes
// "1*0".
std::string ConditionChecker::processPredicates(std::span<const std::int32_t> stepsPassed,
                                                std::span<const ChangedItemObj> itemsHave,
                                                std::span<const ItemObj> itemDescriptions,
                                                std::string_view condition) {
    const std::string fixed = getFixedText(condition);
    // Each predicate is replaced at its own place. Replacing the first occurrence of its
    // text would land on an earlier value when the predicate is a bare item number such
    // as "1" (in "21+1" the "1" would hit the value written for "21").
    std::string expression;
    expression.reserve(fixed.size());
    std::size_t copied = 0;
    for (const Predicate& predicate : splitPredicates(fixed)) {
        // Copies the separators between the previous predicate and this one; the append after the
        // loop adds those left at the end, such as a closing parenthesis.
        expression.append(fixed, copied, predicate.position - copied);
        expression.push_back(
            predicateValue(predicate, stepsPassed, itemsHave, itemDescriptions, condition) ? '1'
                                                                                           : '0');
        copied = predicate.position + predicate.text.size();
    }
    expression.append(fixed, copied);
    return expression;
}

std::int64_t ConditionChecker::evaluateString(std::string_view expression) {
    return DATA_TABLE.evaluate(expression);
}

std::string ConditionChecker::getFixedText(std::string_view text) {
    // The longer word must go first: it contains "и" twice, so the other order would turn it into
    // "*л*". Spaces go last and join what they separated, so "2 1" becomes "21".
    std::string fixed = TextUtil::replaceAll(text, "или", "+");
    fixed = TextUtil::replaceAll(fixed, "и", "*");
    return withoutChars(fixed, "\n ");
}

std::string ConditionChecker::replaceFirstOccurrence(std::string_view source, std::string_view find,
                                                     std::string_view replacement) {
    const std::size_t pos = source.find(find);
    if (pos == std::string_view::npos || find.empty()) {
        return std::string(source);
    }
    std::string result(source.substr(0, pos));
    result.append(replacement);
    result.append(source.substr(pos + find.size()));
    return result;
}

std::int32_t ConditionChecker::getAmountOfItemFromPredicat(std::string_view predicate) {
    const std::size_t colon = predicate.find(':');
    if (colon == std::string_view::npos) {
        // For a plain predicate 0 means that any held number from 0 up is enough.
        return 0;
    }
    const std::string_view token = predicate.substr(colon + 1);
    if (const std::optional<std::int32_t> amount = TextUtil::parseInt32(token)) {
        return *amount;
    }
    // The condition still gets a value: "7:x" is treated as "7:1".
    SimpleLogger::Error("Can't convert token in predicate: " + std::string(predicate) +
                        ", token: " + std::string(token));
    return 1;
}

std::vector<ConditionChecker::Predicate> ConditionChecker::splitPredicates(
    std::string_view fixedText) {
    std::vector<Predicate> predicates;
    std::size_t start = 0;
    // Runs one step past the end so the last predicate is closed too; the size test comes first,
    // which keeps the index in range.
    for (std::size_t i = 0; i <= fixedText.size(); ++i) {
        if (i == fixedText.size() || isSeparator(fixedText[i])) {
            // Skips the empty stretch between neighbouring separators. "(S1+2)" yields "S1" at
            // position 1 and "2" at position 4.
            if (i > start) {
                predicates.push_back(
                    Predicate{std::string(fixedText.substr(start, i - start)), start});
            }
            start = i + 1;
        }
    }
    return predicates;
}

// "!I12:3" gives a negated item with id 12; the amount after the colon is read separately.
// `condition` serves only the error message.
ConditionChecker::PredicateTarget ConditionChecker::readPredicate(std::string_view predicate,
                                                                  std::string_view condition) {
    PredicateTarget target;
    target.negated = !predicate.empty() && predicate.front() == '!';
    const std::string bare = withoutChars(predicate, "!");
    target.isStep = !bare.empty() && bare.front() == 'S';
    std::string idText;
    if (target.isStep) {
        idText = withoutChars(bare, "S");
    } else {
        const std::size_t colon = predicate.find(':');
        // Without a colon, find() gives npos and the whole predicate is taken.
        idText = withoutChars(predicate.substr(0, colon), "!I");
    }
    const std::optional<std::int32_t> id = TextUtil::parseInt32(idText);
    if (!id) {
        throw GameError(std::string("Can't read ") + (target.isStep ? "step" : "item") +
                        " id in predicate: " + std::string(predicate) +
                        ", condition: " + std::string(condition));
    }
    target.id = *id;
    return target;
}

}  // namespace inkvale
