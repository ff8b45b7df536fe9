/*
 * Pairs a factory with the list of settings its behaviours accept. takes and needs add to that
 * list through declare and return the type for chaining; emptySettings hands out settings that
 * share the list, and create attaches a behaviour and gives it the filled settings.
 */
#include "platform/scenes/BehaviourType.h"

#include <algorithm>
#include <utility>

#include "platform/GameError.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

BehaviourType::BehaviourType(std::string name, Factory factory)
    : name_(std::move(name)),
      factory_(std::move(factory)),
      settings_(std::make_shared<std::vector<SettingDeclaration>>()) {
    // The checks read the members because the parameters have been moved from by now.
    if (name_.empty()) {
        throw GameError("A behaviour type needs a name");
    }
    if (!factory_) {
        throw GameError("The behaviour type '" + name_ + "' needs a factory");
    }
}

BehaviourType& BehaviourType::takes(std::string name, SettingKind kind) {
    return declare(std::move(name), kind, false);
}

BehaviourType& BehaviourType::needs(std::string name, SettingKind kind) {
    return declare(std::move(name), kind, true);
}

BehaviourType& BehaviourType::declare(std::string name, SettingKind kind, bool required) {
    if (name.empty()) {
        throw GameError("The behaviour type '" + name_ + "' declares a setting without a name");
    }
    if (setting(name) != nullptr) {
        throw GameError("The behaviour type '" + name_ + "' declares the setting '" + name +
                        "' twice");
    }
    // The list is shared, so settings handed out earlier see this declaration too. Growing it may
    // invalidate pointers that setting() returned.
    settings_->push_back({std::move(name), kind, required});
    return *this;
}

const SettingDeclaration* BehaviourType::setting(std::string_view name) const {
    const auto it = std::find_if(settings_->begin(), settings_->end(),
                                 [name](const SettingDeclaration& d) { return d.name == name; });
    return it == settings_->end() ? nullptr : &*it;
}

BehaviourSettings BehaviourType::emptySettings() const {
    return {name_, settings_};
}

Behaviour& BehaviourType::create(Element& element, BehaviourSettings settings) const {
    // The factory runs before the settings are assigned, so the behaviour's constructor can't read
    // them. The owner is taken from the behaviour itself, once it has an element.
    Behaviour& behaviour = factory_(element);
    settings.setOwner(&behaviour.element());
    behaviour.settings_ = std::move(settings);
    return behaviour;
}

}  // namespace inkvale
