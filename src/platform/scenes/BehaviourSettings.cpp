/*
 * Holds the values one behaviour was given and checks each read against the declarations of its
 * type. The values arrive through set; every typed getter then goes through lookup, which throws
 * on an undeclared name or a wrong kind and otherwise returns the entry or null. Null becomes the
 * caller's fallback, or a null pointer for an element. Element paths are resolved anew on each
 * read, starting from the owner, so the owner must be set before element is called on a path that
 * was given.
 */
#include "platform/scenes/BehaviourSettings.h"

#include <algorithm>
#include <utility>

#include "platform/GameError.h"
#include "platform/elements/Element.h"

namespace inkvale {

std::string_view settingKindName(SettingKind kind) {
    switch (kind) {
        case SettingKind::Text:
            return "text";
        case SettingKind::Integer:
            return "integer";
        case SettingKind::Number:
            return "number";
        case SettingKind::Boolean:
            return "boolean";
        case SettingKind::Element:
            return "element";
    }
    return "unknown";
}

BehaviourSettings::BehaviourSettings(
    std::string typeName, std::shared_ptr<const std::vector<SettingDeclaration>> declarations)
    : typeName_(std::move(typeName)), declarations_(std::move(declarations)) {}

bool BehaviourSettings::has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [name](const Entry& entry) { return entry.name == name; });
}

// Only duplicates are refused here. The value's type is not compared with the declared kind, so
// the caller must store the matching one: an int stored for a Number setting would make
// std::get<float> throw std::bad_variant_access in number().
void BehaviourSettings::set(std::string name, Value value) {
    if (has(name)) {
        throw GameError("Behaviour '" + typeName_ + "': the setting '" + name + "' is given twice");
    }
    entries_.push_back({std::move(name), std::move(value)});
}

const BehaviourSettings::Entry* BehaviourSettings::lookup(std::string_view name,
                                                          SettingKind kind) const {
    // Default-constructed settings have no declarations, so the check is skipped and any name
    // simply comes back as not given.
    if (declarations_ != nullptr) {
        const auto declared =
            std::find_if(declarations_->begin(), declarations_->end(),
                         [name](const SettingDeclaration& d) { return d.name == name; });
        if (declared == declarations_->end()) {
            throw GameError("Behaviour '" + typeName_ + "' reads the setting '" +
                            std::string(name) + "', which its type does not declare");
        }
        if (declared->kind != kind) {
            throw GameError("Behaviour '" + typeName_ + "' reads the setting '" +
                            std::string(name) + "' as " + std::string(settingKindName(kind)) +
                            ", but declares it as " + std::string(settingKindName(declared->kind)));
        }
    }
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const Entry& entry) { return entry.name == name; });
    // Points into entries_, so a later set may invalidate it; the getters use it at once and don't
    // keep it.
    return it == entries_.end() ? nullptr : &*it;
}

std::string BehaviourSettings::text(std::string_view name, std::string_view fallback) const {
    const Entry* entry = lookup(name, SettingKind::Text);
    return entry != nullptr ? std::get<std::string>(entry->value) : std::string(fallback);
}

int BehaviourSettings::integer(std::string_view name, int fallback) const {
    const Entry* entry = lookup(name, SettingKind::Integer);
    return entry != nullptr ? std::get<int>(entry->value) : fallback;
}

float BehaviourSettings::number(std::string_view name, float fallback) const {
    const Entry* entry = lookup(name, SettingKind::Number);
    return entry != nullptr ? std::get<float>(entry->value) : fallback;
}

bool BehaviourSettings::boolean(std::string_view name, bool fallback) const {
    const Entry* entry = lookup(name, SettingKind::Boolean);
    return entry != nullptr ? std::get<bool>(entry->value) : fallback;
}

// A setting left out gives null, while one that was given but no longer resolves throws, so
// callers can treat null as "not configured".
Element* BehaviourSettings::element(std::string_view name) const {
    const Entry* entry = lookup(name, SettingKind::Element);
    if (entry == nullptr) {
        return nullptr;
    }
    const auto& target = std::get<ElementPathSetting>(entry->value);
    const Element* root = owner_;
    // With levelsUp 2 and path "Panel/Label", the search starts at the owner's grandparent. If the
    // parents run out first, or there is no owner, root is null and the read fails like a missing
    // element.
    for (std::size_t i = 0; i < target.levelsUp && root != nullptr; ++i) {
        root = root->parent();
    }
    Element* found = root != nullptr ? root->findPath(target.path) : nullptr;
    if (found == nullptr) {
        throw GameError("Behaviour '" + typeName_ + "': the element '" + target.path +
                        "' of its setting '" + std::string(name) + "' is no longer there");
    }
    return found;
}

}  // namespace inkvale
