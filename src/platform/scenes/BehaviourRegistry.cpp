#include "platform/scenes/BehaviourRegistry.h"

#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

BehaviourRegistry& BehaviourRegistry::current() {
    return Process::current().state<BehaviourRegistry>();
}

void BehaviourRegistry::add(std::string name, Factory factory) {
    if (name.empty()) {
        throw GameError("A behaviour type needs a name");
    }
    if (!factory) {
        throw GameError("The behaviour type '" + name + "' needs a factory");
    }
    if (contains(name)) {
        throw GameError("The behaviour type '" + name + "' is registered already");
    }
    factories_.emplace(std::move(name), std::move(factory));
}

bool BehaviourRegistry::contains(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> result;
    result.reserve(factories_.size());
    for (const auto& entry : factories_) {
        result.push_back(entry.first);
    }
    return result;
}

Behaviour& BehaviourRegistry::create(std::string_view name, Element& element) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) {
        throw GameError("Unknown behaviour type '" + std::string(name) + "'");
    }
    return it->second(element);
}

}  // namespace inkvale
