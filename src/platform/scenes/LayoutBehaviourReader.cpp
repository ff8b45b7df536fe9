/*
 * Turns one behaviour entry of a layout file into a step that a later build runs on the finished
 * element. read resolves the type, passes the <set> children to setting, which has typedValue
 * convert them, and then checks for required settings that were not given. A null declared type
 * marks a shape-only read: values stay text and nothing is checked against a declaration. Element
 * paths collect in pendingPaths_ across calls, so checkSettingPaths has to run after the last
 * read, while the blueprint nodes they point to still exist.
 */
#include "platform/scenes/LayoutBehaviourReader.h"

#include <algorithm>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <utility>

#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/scenes/Behaviour.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/BehaviourSettings.h"
#include "platform/scenes/BehaviourType.h"
#include "platform/scenes/LayoutAttributes.h"
#include "platform/scenes/LayoutReadContext.h"
#include "platform/scenes/LayoutXmlReader.h"

namespace inkvale {
namespace {

// The complete list for <set>; checkAllowed refuses any other attribute.
constexpr std::string_view SET_ATTRIBUTES[] = {"name", "value"};

}  // namespace

// Faults in the file surface here, at read time, with a line to point to. What is left for the
// returned step is creating the behaviour and switching it on or off.
LayoutBlueprint::LocatedStep LayoutBehaviourReader::read(const pugi::xml_node& node,
                                                         const Placement& placement) {
    const LayoutXmlReader& reader = attributes_.reader();
    std::string type = attributes_.required(node, "type");
    const BehaviourType* declared = nullptr;
    // With type checking on, an unregistered type fails at once. Otherwise declared stays null,
    // and that null is what later makes setting keep raw text and skips the test for required
    // settings.
    if (context_.checksTypes()) {
        declared = BehaviourRegistry::current().type(type);
        if (declared == nullptr) {
            reader.fail(node,
                        "attribute 'type' of <behaviour>: unknown behaviour type '" + type + "'");
        }
    } else {
        context_.noteType(type);
    }
    // insert both tests and records: its second member is false when the type was there already.
    // The set belongs to the caller and carries over from one behaviour of the element to the
    // next.
    if (!placement.typesOnTarget.insert(type).second) {
        reader.fail(node, "attribute 'type' of <behaviour>: element '" + placement.target.name +
                              "' has a '" + type + "' already");
    }
    BehaviourSettings settings =
        declared != nullptr ? declared->emptySettings() : BehaviourSettings(type, nullptr);
    for (const pugi::xml_node& child : node.children()) {
        // Text has to be tested before the skip below, because a text node is not an element
        // either and would be passed over silently.
        if (LayoutXmlReader::isText(child)) {
            reader.fail(child, "unexpected text in <behaviour>");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) != "set") {
            reader.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <behaviour>; settings are <set name=\"...\" "
                                   "value=\"...\"/>");
        }
        setting(child, type, declared, placement, settings);
    }
    // This waits until the children are all read, since settings may come in any order. A required
    // 'speed' given in the last <set> is still found.
    if (declared != nullptr) {
        for (const SettingDeclaration& wanted : declared->settings()) {
            if (wanted.required && !settings.has(wanted.name)) {
                reader.fail(node, "behaviour '" + type + "' needs the setting '" + wanted.name +
                                      "' (" + std::string(settingKindName(wanted.kind)) + ")");
            }
        }
    }
    // The location and the 'enabled' value are taken now and captured by value, so the step needs
    // neither the XML nor this reader when it runs. The type is copied, not moved, because the
    // prefix uses it too. One step can serve many builds, so the captured settings are passed on
    // unchanged.
    return {reader.where(node) + "behaviour '" + type + "' cannot be attached: ",
            [type, settings = std::move(settings),
             on = attributes_.boolean(node, "enabled")](Element& element) {
                // The type is looked up again by name for each run, so the step holds no pointer
                // into the registry. After a shape-only read this is the first lookup. The
                // exception carries no location, as the blueprint's build puts the prefix in
                // front.
                const BehaviourType* registered = BehaviourRegistry::current().type(type);
                if (registered == nullptr) {
                    throw GameError("unknown behaviour type '" + type + "'");
                }
                Behaviour& created = registered->create(element, settings);
                // Without an 'enabled' attribute the behaviour keeps the state that create left it
                // in.
                if (on) {
                    created.setEnabled(*on);
                }
            }};
}

// Checks the form of one <set> first, then its name against the settings read so far, and last its
// name and value against the declaration if there is one.
void LayoutBehaviourReader::setting(const pugi::xml_node& node, const std::string& type,
                                    const BehaviourType* declared, const Placement& placement,
                                    BehaviourSettings& settings) {
    const LayoutXmlReader& reader = attributes_.reader();
    attributes_.checkAllowed(node, SET_ATTRIBUTES);
    reader.noChildren(node);
    std::string name = attributes_.required(node, "name");
    // Presence is tested with has instead of required, because required also refuses blank text.
    // value="" must get through: it is a valid Text setting, and the other kinds refuse it
    // themselves in typedValue.
    if (!LayoutAttributes::has(node, "value")) {
        reader.fail(node, "<set> needs the attribute 'value'");
    }
    const std::string value = node.attribute("value").value();
    if (settings.has(name)) {
        reader.fail(node, "setting '" + name + "' of behaviour '" + type + "' is set twice");
    }
    if (declared == nullptr) {
        // Only the shape is checked: the value is kept as written.
        settings.set(std::move(name), value);
        return;
    }
    // An unknown name fails with the names the type does take, so a misspelt 'sped' might be
    // answered with "it takes speed, target".
    const SettingDeclaration* wanted = declared->setting(name);
    if (wanted == nullptr) {
        std::string list;
        for (const SettingDeclaration& each : declared->settings()) {
            list += list.empty() ? "" : ", ";
            list += each.name;
        }
        reader.fail(node, "behaviour '" + type + "' has no setting '" + name + "'; " +
                              (list.empty() ? "it takes none" : "it takes " + list));
    }
    // The braces build a Written that holds references to name, type and value. The conversion
    // must therefore be finished before name is moved from in the next statement.
    BehaviourSettings::Value typed = typedValue(node, {name, type, value}, wanted->kind, placement);
    settings.set(std::move(name), std::move(typed));
}

BehaviourSettings::Value LayoutBehaviourReader::typedValue(const pugi::xml_node& node,
                                                           const Written& written, SettingKind kind,
                                                           const Placement& placement) {
    const std::string& value = written.value;
    switch (kind) {
        case SettingKind::Text:
            // Text takes whatever was written, the empty string included.
            return value;
        case SettingKind::Integer: {
            const auto parsed = TextUtil::parseInt32(value);
            if (!parsed) {
                badValue(node, written, "an integer");
            }
            return static_cast<int>(*parsed);
        }
        case SettingKind::Number: {
            // The same parser as for layout numbers, so " 1.5 " gives 1.5 and a value too large to
            // be finite is refused.
            const auto parsed = LayoutAttributes::parseFloat(value);
            if (!parsed) {
                badValue(node, written, "a number");
            }
            return *parsed;
        }
        case SettingKind::Boolean:
            // The comparison is exact: "True", "1" and " true" all fail.
            if (value != "true" && value != "false") {
                badValue(node, written, "true or false");
            }
            return value == "true";
        case SettingKind::Element: {
            // Only the form of the path is checked here. The separate test for an empty value
            // makes it fail whatever split returns for it.
            const auto steps = TextUtil::split(value, '/');
            if (value.empty() || std::any_of(steps.begin(), steps.end(),
                                             [](std::string_view s) { return s.empty(); })) {
                badValue(node, written, "a path of element names \"Panel/Button\"");
            }
            // The strings are copied because Written merely refers to them. The root is kept by
            // address, so that node must not move or go away before checkSettingPaths.
            pendingPaths_.push_back({attributes_.reader().where(node), &placement.root, value,
                                     written.name, written.type});
            // The path starts at the file's element, not at the behaviour's own. On a target two
            // levels below that root, levelsUp is 2 and is stored with the path.
            return ElementPathSetting{placement.levelsUp, value};
        }
    }
    // Every kind returns above; this only ends the function for the compiler.
    badValue(node, written, "of a kind this game knows");
}

// Gives messages such as "setting 'speed' of behaviour 'Mover': 'fast' is not a number", after the
// location.
void LayoutBehaviourReader::badValue(const pugi::xml_node& node, const Written& written,
                                     std::string_view expected) const {
    attributes_.reader().fail(node, "setting '" + written.name + "' of behaviour '" + written.type +
                                        "': '" + written.value + "' is not " +
                                        std::string(expected));
}

// Goes through the paths in the order they were read, so the earliest wrong one is reported. The
// location was saved with the path because no XML node is at hand here. A shape-only read queues
// nothing, so this then passes.
void LayoutBehaviourReader::checkSettingPaths() const {
    for (const PendingPath& pending : pendingPaths_) {
        if (LayoutBlueprint::descendant(*pending.root, pending.path) == nullptr) {
            throw GameError(pending.where + "setting '" + pending.setting + "' of behaviour '" +
                            pending.type + "': '" + pending.path +
                            "' is not a path below the file's element '" + pending.root->name +
                            "'");
        }
    }
}

}  // namespace inkvale
