#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/elements/Component.h"
#include "platform/elements/Element.h"
#include "platform/scenes/LayoutBlueprint.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace inkvale {

class LayoutAttributes;

// The readers of the component tags of `<element>` that draw, take input or switch a
// subtree. Each checks one tag's values (and children, where the tag has any) and returns
// the step that adds the component with them when a tree is built, so building parses
// nothing. A tag's attributes are checked against its list in
// LayoutElementReader::childTags() before its reader runs.
//
// Layout groups and sizing are read by LayoutGroupReaders, behaviours by
// LayoutBehaviourReader.
class LayoutComponentReaders {
public:
    using Step = LayoutBlueprint::LocatedStep;

    static Step image(const LayoutAttributes& attributes, const pugi::xml_node& node);
    // The label's text is the tag's content without the white space around it; what a
    // CDATA section holds is kept as written.
    static Step text(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step button(const LayoutAttributes& attributes, const pugi::xml_node& node);
    // Holds `<param name transition value>` entries, one per parameter name.
    static Step animator(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step inputField(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step slider(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step toggle(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step canvasGroup(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step canvas(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step camera(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step particles(const LayoutAttributes& attributes, const pugi::xml_node& node);
    // Read once the children of `target` are: its content and viewport are paths below it.
    static Step scrollRect(const LayoutAttributes& attributes, const pugi::xml_node& node,
                           const LayoutBlueprint::Node& target);

    // --- For the readers of components ------------------------------------------------

    // A step that adds a T to the element being built, then sets it up. Adding can still
    // fail in one way, a behaviour's factory having added a T before, so the step's failure
    // names the file, the line and the tag.
    template <class T, class Setup>
    static Step add(const LayoutAttributes& attributes, const pugi::xml_node& node, Setup setup) {
        return {failurePrefix(attributes, node),
                [setup = std::move(setup)](Element& element) { setup(element.add<T>()); }};
    }
    // The `enabled` attribute as a component reads it (the camera reads `active`).
    static std::optional<bool> enabled(const LayoutAttributes& attributes,
                                       const pugi::xml_node& node, const char* name = "enabled");
    static void applyEnabled(Component& component, std::optional<bool> value) {
        if (value) {
            component.setEnabled(*value);
        }
    }

private:
    static std::string failurePrefix(const LayoutAttributes& attributes,
                                     const pugi::xml_node& node);
};

}  // namespace inkvale
