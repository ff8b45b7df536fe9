/*
 * Keeps a small list of named flags and finds them by linear search, comparing names exactly.
 * Reads go through parameter(), writes through setBool, and both throw the error built by
 * unknownParameter when the name is missing.
 */
#include "platform/elements/Animator.h"

#include <algorithm>
#include <utility>

#include "platform/GameError.h"

namespace inkvale {

void Animator::addParameter(std::string name, std::string transition, bool initial) {
    if (hasParameter(name)) {
        throw GameError("Animator on element '" + elementName() + "' already has the parameter '" +
                        name + "'");
    }
    // Reached only with a new name, so names stay unique and the searches have one possible match.
    // The initial value does not count as a change.
    parameters_.push_back({std::move(name), std::move(transition), initial});
}

bool Animator::hasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [name](const Parameter& p) { return p.name == name; });
}

const Animator::Parameter& Animator::parameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) {
            return p;
        }
    }
    throw unknownParameter(name);
}

GameError Animator::unknownParameter(std::string_view name) const {
    return GameError("Animator on element '" + elementName() + "' has no parameter '" +
                     std::string(name) + "'");
}

void Animator::setBool(std::string_view name, bool value) {
    const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                 [name](const Parameter& entry) { return entry.name == name; });
    if (it == parameters_.end()) {
        throw unknownParameter(name);
    }
    Parameter& p = *it;
    // Setting the present value again is not counted: from false, setting true, true, false adds 2
    // to changes_.
    if (p.value != value) {
        p.value = value;
        ++changes_;
    }
}

bool Animator::getBool(std::string_view name) const {
    return parameter(name).value;
}

const std::string& Animator::transitionOf(std::string_view name) const {
    // The reference points into parameters_, so a later addParameter may invalidate it by growing
    // the vector.
    return parameter(name).transition;
}

}  // namespace inkvale
