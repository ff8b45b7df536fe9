/*
 * Keeps behaviour types in a map keyed by name, one registry per Process, and attaches behaviours
 * through them. Registration comes first: create looks the name up, then hands the type its own
 * empty settings, so even a behaviour made this way has its reads checked against the
 * declarations.
 */
#include "platform/scenes/BehaviourRegistry.h"

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

BehaviourRegistry& BehaviourRegistry::current() {
    return Process::current().state<BehaviourRegistry>();
}

BehaviourType& BehaviourRegistry::add(std::string name, Factory factory) {
    if (contains(name)) {
        throw GameError("The behaviour type '" + name + "' is registered already");
    }
    // The name is copied here because the map key still needs it. An empty name or factory throws
    // in this constructor, before the map changes.
    BehaviourType type(name, std::move(factory));
    return types_.emplace(std::move(name), std::move(type)).first->second;
}

bool BehaviourRegistry::contains(std::string_view name) const {
    return types_.find(name) != types_.end();
}

const BehaviourType* BehaviourRegistry::type(std::string_view name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// The map iterates in key order, which is what sorts the result.
std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> result;
    result.reserve(types_.size());
    for (const auto& entry : types_) {
        result.push_back(entry.first);
    }
    return result;
}

Behaviour& BehaviourRegistry::create(std::string_view name, Element& element) const {
    const BehaviourType* found = type(name);
    if (found == nullptr) {
        throw GameError("Unknown behaviour type '" + std::string(name) + "'");
    }
    return found->create(element, found->emptySettings());
}

}  // namespace inkvale
