#pragma once

#include "platform/scenes/LayoutBlueprint.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace inkvale {

class LayoutAttributes;

// The readers of the component tags of `<element>` that arrange children and size
// elements for the layout pass: the layout groups (an element has at most one), the layout
// element and the content size fitter. Like LayoutComponentReaders, each checks its tag's
// values and returns the step that adds the component; attributes are checked against the
// tag's list in LayoutElementReader::childTags() before a reader runs.
class LayoutGroupReaders {
public:
    using Step = LayoutBlueprint::LocatedStep;

    static Step verticalLayout(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step horizontalLayout(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step gridLayout(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step layoutElement(const LayoutAttributes& attributes, const pugi::xml_node& node);
    static Step contentSizeFitter(const LayoutAttributes& attributes, const pugi::xml_node& node);
};

}  // namespace inkvale
