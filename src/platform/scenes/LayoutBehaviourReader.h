#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/BehaviourSettings.h"
#include "platform/scenes/LayoutBlueprint.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace inkvale {

class BehaviourType;
class LayoutAttributes;
class LayoutReadContext;

// Reads the `<behaviour type="..."><set name="..." value="..."/></behaviour>` entries of one
// layout file: the type is looked up in BehaviourRegistry::current() (or only noted, when
// the read checks the files' shape alone) and each setting is checked against what the type
// takes. Element paths given as settings may name elements further down the file, so they
// are kept and checked once the whole file is read (checkSettingPaths).
class LayoutBehaviourReader {
public:
    // Both observed; they outlive this.
    LayoutBehaviourReader(const LayoutAttributes& attributes, LayoutReadContext& context)
        : attributes_(attributes), context_(context) {}

    // Where the behaviour sits: on `target`, which already has `typesOnTarget` (a type may
    // be attached once per element), `levelsUp` levels below the file's element `root` that
    // element paths start from. The `<behaviour>`'s own attributes are checked already.
    struct Placement {
        const LayoutBlueprint::Node& target;
        std::set<std::string, std::less<>>& typesOnTarget;
        const LayoutBlueprint::Node& root;
        std::size_t levelsUp;
    };

    // The step that creates the behaviour with its settings when a tree is built.
    [[nodiscard]] LayoutBlueprint::LocatedStep read(const pugi::xml_node& node,
                                                    const Placement& placement);

    // Fails for the first element path setting that leads nowhere below its root.
    void checkSettingPaths() const;

private:
    struct PendingPath {
        std::string where;
        const LayoutBlueprint::Node* root;
        std::string path;
        std::string setting;
        std::string type;
    };

    // A setting as the file wrote it.
    struct Written {
        const std::string& name;
        const std::string& type;
        const std::string& value;
    };

    void setting(const pugi::xml_node& node, const std::string& type, const BehaviourType* declared,
                 const Placement& placement, BehaviourSettings& settings);
    // The written value as its declared kind; fails when it is not one.
    BehaviourSettings::Value typedValue(const pugi::xml_node& node, const Written& written,
                                        SettingKind kind, const Placement& placement);
    [[noreturn]] void badValue(const pugi::xml_node& node, const Written& written,
                               std::string_view expected) const;

    const LayoutAttributes& attributes_;
    LayoutReadContext& context_;
    std::vector<PendingPath> pendingPaths_;
};

}  // namespace inkvale
