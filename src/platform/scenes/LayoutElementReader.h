#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/elements/RectTransform.h"
#include "platform/scenes/LayoutBehaviourReader.h"
#include "platform/scenes/LayoutBlueprint.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace inkvale {

class LayoutAttributes;
class LayoutReadContext;

// Turns the `<element>`s and `<instance>`s of one layout file into blueprint nodes,
// checking everything on the way. Elements nest at most 100 levels deep in one file:
// reading, building, laying out and freeing a tree all recurse, so a deeper file is refused
// at its line instead of exhausting the stack.
//
// What an `<element>` may hold is one table, childTags(): each tag with the attributes it
// takes and the function that reads it. The same entry both admits a tag and reads it, so a
// tag is either listed (and read by its own reader) or refused with "FILE:LINE: unknown
// element <TAG> in <element>"; an attribute a tag does not take is refused with "unknown
// attribute 'NAME' on <TAG>" before its reader runs.
class LayoutElementReader {
public:
    // What one element read so far holds (defined with the readers).
    struct Draft;
    using ReadChild = void (*)(LayoutElementReader& reader, const pugi::xml_node& node,
                               Draft& draft);
    struct ChildTag {
        std::string_view name;
        std::span<const std::string_view> attributes;
        ReadChild read;
    };

    // Every tag an `<element>` may hold: `<rect>`, child `<element>` and `<instance>`, then
    // the components in the order docs/layout-format.md lists them.
    [[nodiscard]] static std::span<const ChildTag> childTags();
    // The entry of a tag, or null when an `<element>` may not hold it.
    [[nodiscard]] static const ChildTag* childTag(std::string_view name);

    // All three observed; they outlive this. Templates the file's instances use are added
    // to `sources`.
    LayoutElementReader(const LayoutAttributes& attributes, LayoutReadContext& context,
                        std::vector<LayoutBlueprint::Source>& sources);

    // A top-level `<element>` or `<instance>` of the file (the caller has checked which of
    // them the file's root may hold).
    [[nodiscard]] std::unique_ptr<LayoutBlueprint::Node> readElement(const pugi::xml_node& node);
    [[nodiscard]] std::unique_ptr<LayoutBlueprint::Node> readInstance(const pugi::xml_node& node);

    // Checks the element paths of behaviour settings, once the whole file is read (a path
    // may name an element further down the file).
    void checkSettingPaths() const { behaviours_.checkSettingPaths(); }

private:
    // Reads one child of an `<element>` through its entry in childTags().
    void readChild(const pugi::xml_node& node, Draft& draft);
    void checkAttributesOf(const pugi::xml_node& node) const;

    std::unique_ptr<LayoutBlueprint::Node> element(const pugi::xml_node& node);
    std::unique_ptr<LayoutBlueprint::Node> instance(const pugi::xml_node& node);
    [[nodiscard]] std::string elementName(const pugi::xml_node& node) const;
    void rect(const pugi::xml_node& node, RectTransform& transform) const;
    void conflict(const pugi::xml_node& node, const char* name,
                  std::span<const std::string_view> others) const;
    // Refuses a second component of a kind, or a second layout group, on one element.
    void claim(const pugi::xml_node& node, Draft& draft, bool layoutGroup) const;

    // The readers of the table's entries.
    static void readRect(LayoutElementReader& reader, const pugi::xml_node& node, Draft& draft);
    static void readChildElement(LayoutElementReader& reader, const pugi::xml_node& node,
                                 Draft& draft);
    static void readChildInstance(LayoutElementReader& reader, const pugi::xml_node& node,
                                  Draft& draft);
    static void readScrollRect(LayoutElementReader& reader, const pugi::xml_node& node,
                               Draft& draft);
    static void readBehaviour(LayoutElementReader& reader, const pugi::xml_node& node,
                              Draft& draft);
    // A component of which an element has one; a layout group, of which it has one in all.
    template <LayoutBlueprint::LocatedStep (*Read)(const LayoutAttributes&, const pugi::xml_node&)>
    static void readComponent(LayoutElementReader& reader, const pugi::xml_node& node,
                              Draft& draft);
    template <LayoutBlueprint::LocatedStep (*Read)(const LayoutAttributes&, const pugi::xml_node&)>
    static void readLayoutGroup(LayoutElementReader& reader, const pugi::xml_node& node,
                                Draft& draft);

    static const ChildTag CHILD_TAGS[];

    const LayoutAttributes& attributes_;
    LayoutReadContext& context_;
    std::vector<LayoutBlueprint::Source>& sources_;
    LayoutBehaviourReader behaviours_;
    // The elements being read, the file's root first.
    std::vector<const LayoutBlueprint::Node*> path_;
};

}  // namespace inkvale
