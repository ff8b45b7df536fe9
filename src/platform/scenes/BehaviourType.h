#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/BehaviourSettings.h"

namespace inkvale {

class Behaviour;
class Element;

// A behaviour type as layout files name it: the factory that attaches a new behaviour and
// the settings the type takes. A setting a layout file gives that the type does not
// declare is an error at that file's line, so declaring them is how a type opts in:
//
//     registry.add<ToastControl>("Toast").takes("holdSeconds", SettingKind::Number)
//                                       .needs("label", SettingKind::Element);
class BehaviourType {
public:
    // Attaches a new behaviour to the element and returns it.
    using Factory = std::function<Behaviour&(Element&)>;

    BehaviourType(std::string name, Factory factory);

    [[nodiscard]] const std::string& name() const { return name_; }

    // Declares an optional setting. Fails on an empty name or one declared already.
    BehaviourType& takes(std::string name, SettingKind kind);
    // Declares a setting every use of the type must give.
    BehaviourType& needs(std::string name, SettingKind kind);

    [[nodiscard]] const std::vector<SettingDeclaration>& settings() const { return *settings_; }
    // The declaration of a setting, or null.
    [[nodiscard]] const SettingDeclaration* setting(std::string_view name) const;
    // Empty settings that know this type's declarations, for the loader to fill.
    [[nodiscard]] BehaviourSettings emptySettings() const;

    // Attaches a behaviour with the settings (read from its first callback on). The
    // factory's failure passes through.
    Behaviour& create(Element& element, BehaviourSettings settings) const;

private:
    BehaviourType& declare(std::string name, SettingKind kind, bool required);

    std::string name_;
    Factory factory_;
    // Shared with every BehaviourSettings of the type, so its getters can check reads.
    std::shared_ptr<std::vector<SettingDeclaration>> settings_;
};

}  // namespace inkvale
