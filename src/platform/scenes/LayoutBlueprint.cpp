/*
 * Builds element trees from blueprint nodes and finds nodes by name or path. build works depth
 * first, running steps and adopting children in file order, then the steps that need the children.
 * The lookups change nothing and see through instances.
 */
#include "platform/scenes/LayoutBlueprint.h"

#include <exception>

#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {
namespace {

// Puts the file location before the cause and keeps the original exception inside the new one.
// Only steps pass through here, so nested builds do not add prefixes repeatedly.
void run(const LayoutBlueprint::LocatedStep& located, Element& element) {
    try {
        located.step(element);
    } catch (const std::exception& error) {
        throw GameError(located.failurePrefix + error.what(), std::current_exception());
    }
}

}  // namespace

std::unique_ptr<Element> LayoutBlueprint::build(const Node& node) {
    std::unique_ptr<Element> result;
    if (node.instanceOf != nullptr) {
        // A template has one root, so front() is the whole tree. Its own name and transform are
        // then overwritten.
        result = build(*node.instanceOf->roots.front());
        result->setName(node.name);
        result->editRectTransform() = node.transform;
    } else {
        result = std::make_unique<Element>(node.name);
        if (!node.layer.empty()) {
            result->setLayer(node.layer);
        }
        result->editRectTransform() = node.transform;
        for (const Item& item : node.items) {
            if (item.child != nullptr) {
                result->adoptChild(build(*item.child));
            } else {
                run(item.component, *result);
            }
        }
        for (const LocatedStep& step : node.afterChildren) {
            run(step, *result);
        }
    }
    // Activity last, so nothing built above sees a half-made state change.
    if (node.active) {
        result->setActive(*node.active);
    }
    return result;
}

const LayoutBlueprint::Node* LayoutBlueprint::child(const Node& node, std::string_view name) {
    // An instance's own items are empty; its children are those of the template's root.
    const Node& holder = node.instanceOf != nullptr ? *node.instanceOf->roots.front() : node;
    for (const Item& item : holder.items) {
        if (item.child != nullptr && item.child->name == name) {
            return item.child.get();
        }
    }
    return nullptr;
}

const LayoutBlueprint::Node* LayoutBlueprint::descendant(const Node& node, std::string_view path) {
    const Node* at = &node;
    for (const std::string_view step : TextUtil::split(path, '/')) {
        at = step.empty() ? nullptr : child(*at, step);
        if (at == nullptr) {
            return nullptr;
        }
    }
    return at;
}

}  // namespace inkvale
