#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/elements/Element.h"
#include "platform/elements/RectTransform.h"

namespace inkvale {

// The read and checked form of one layout file: every value parsed, every path resolved,
// every behaviour type and setting checked. Building element trees from it parses nothing,
// so a template is read once and instantiated from its blueprint afterwards (see
// TemplateCache). LayoutLoader makes blueprints; they are immutable once made.
class LayoutBlueprint {
public:
    // Adds one component (or behaviour) to the element being built.
    using Step = std::function<void(Element&)>;

    // A step with the text a failure of it starts with ("prefabs/Quest.xml:7: <image>
    // cannot be added: "), for the few failures a build can still meet: a behaviour's
    // factory that throws, or one that already added a component the file adds too.
    struct LocatedStep {
        std::string failurePrefix;
        Step step;
    };

    struct Node;
    // In file order: a component, or a child element.
    struct Item {
        LocatedStep component;
        std::unique_ptr<Node> child;
    };

    struct Node {
        // For an instance, the name it is renamed to or else the template root's.
        std::string name;
        // Empty: the default layer.
        std::string layer;
        std::optional<bool> active;
        RectTransform transform;
        // Set for an <instance>: the tree is the template's, renamed, placed by `transform`
        // and switched by `active`; `items` and `afterChildren` are empty.
        std::shared_ptr<const LayoutBlueprint> instanceOf;
        std::vector<Item> items;
        // Components that refer to children (a scroll rect's content), added after them.
        std::vector<LocatedStep> afterChildren;
    };

    // A template file this blueprint was made from, directly or through its instances, with
    // the text it had: the cache checks them before reusing the blueprint.
    struct Source {
        std::string resourcePath;
        std::string xml;
    };

    // The scene's name, or empty for a template.
    std::string sceneName;
    // A scene's top-level elements in file order; a template's one root.
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<Source> templates;

    // A new element tree for a root. GameError with the file and line for a failing step.
    [[nodiscard]] static std::unique_ptr<Element> build(const Node& node);
    // The child a step of a path leads to (the first with the name, as Element::findChild
    // finds it), looking into instances; null when none.
    [[nodiscard]] static const Node* child(const Node& node, std::string_view name);
    // The node a path of child names ("Viewport/Content") leads to below `node`, step by
    // step as `child` finds them; null when a step is empty or finds nothing.
    [[nodiscard]] static const Node* descendant(const Node& node, std::string_view path);
};

}  // namespace inkvale
