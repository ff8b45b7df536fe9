/*
 * Builds the node tree of a layout from parsed XML. Each child of an element is looked up by tag
 * in one table and has its attributes checked against that entry. The entry's function then
 * changes the node in progress or appends a build step or a child node to it. A Draft carries what
 * one element has shown so far, so repeated tags can be refused, while path_ holds the chain of
 * open elements for the depth limit and for placing behaviours. Scroll rects wait until the
 * element's other children are read. The code after a failed check relies on the failure call not
 * returning.
 */
#include "platform/scenes/LayoutElementReader.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>

#include "platform/TextUtil.h"
#include "platform/scenes/LayoutAttributes.h"
#include "platform/scenes/LayoutComponentReaders.h"
#include "platform/scenes/LayoutGroupReaders.h"
#include "platform/scenes/LayoutReadContext.h"
#include "platform/scenes/LayoutXmlReader.h"

namespace inkvale {
namespace {

using Node = LayoutBlueprint::Node;

}  // namespace

// Lives on the stack of element() for one element and is passed to every reader of its children. A
// nested element gets a Draft of its own, so a parent and its child may each have an <image>. It
// refers to the node without owning it, so it must not outlive that node.
struct LayoutElementReader::Draft {
    explicit Draft(Node& target) : node(target) {}

    Node& node;
    // The component tags the element has so far, to refuse a second one.
    std::set<std::string, std::less<>> components;
    // Kept apart from the tag names because the layout groups have different tags:
    // <verticalLayout> followed by <gridLayout> is no repeated name, yet it is a second group.
    bool layoutGroup = false;
    // The behaviour types it has so far, to refuse a second one of a type.
    std::set<std::string, std::less<>> behaviours;
    // A <rect> does not go through claim(), so its repetition is tracked here.
    bool sawRect = false;
    // Read once the element's children are: their paths lead below it.
    std::vector<pugi::xml_node> scrollRects;
};

namespace {

// How deep elements may nest in one file. Reading, building, laying out and freeing a tree
// all recurse, so an absurd file is refused at its line instead of exhausting the stack.
constexpr std::size_t MAX_DEPTH = 100;

// The attributes of each tag an <element> may hold, in the order of the table below.
constexpr std::string_view RECT[] = {"anchorMin", "anchorMax", "anchor", "offsetMin",
                                     "offsetMax", "pivot",     "scale",  "rotation",
                                     "stretch",   "position",  "size"};
constexpr std::string_view ELEMENT[] = {"name", "active", "layer"};
// There is no `layer` here, so an <instance> that gives one is refused, although an <element> may
// have it.
constexpr std::string_view INSTANCE[] = {"template", "name", "active"};
constexpr std::string_view IMAGE[] = {"sprite", "color", "sliced", "raycastTarget", "enabled"};
constexpr std::string_view TEXT[] = {"font",  "size", "bestFit",  "bestFitMax",    "color",
                                     "align", "bold", "pageMode", "raycastTarget", "enabled"};
constexpr std::string_view BUTTON[] = {"interactable", "enabled"};
constexpr std::string_view ANIMATOR[] = {"enabled"};
constexpr std::string_view SCROLL_RECT[] = {"content", "viewport", "vertical", "position",
                                            "enabled"};
// Shared by <verticalLayout> and <horizontalLayout>, whose table entries differ only in tag name
// and reader.
constexpr std::string_view LINEAR_LAYOUT[] = {"padding",      "spacing",       "align",
                                              "controlWidth", "controlHeight", "expandWidth",
                                              "expandHeight", "enabled"};
constexpr std::string_view GRID_LAYOUT[] = {"columns", "cellSize", "spacing",
                                            "padding", "align",    "enabled"};
constexpr std::string_view LAYOUT_ELEMENT[] = {"minWidth",        "minHeight",     "preferredWidth",
                                               "preferredHeight", "flexibleWidth", "flexibleHeight",
                                               "ignoreLayout",    "enabled"};
constexpr std::string_view CONTENT_SIZE_FITTER[] = {"horizontal", "vertical", "enabled"};
constexpr std::string_view INPUT_FIELD[] = {"text", "placeholder", "characterLimit", "interactable",
                                            "enabled"};
constexpr std::string_view SLIDER[] = {"min", "max", "value", "enabled"};
constexpr std::string_view TOGGLE[] = {"isOn", "interactable", "enabled"};
constexpr std::string_view CANVAS_GROUP[] = {"alpha", "interactable", "blocksRaycasts",
                                             "ignoreParentGroups", "enabled"};
constexpr std::string_view CANVAS[] = {"referenceResolution", "enabled"};
// A camera is switched by `active` instead of `enabled`.
constexpr std::string_view CAMERA[] = {"active", "layers"};
constexpr std::string_view PARTICLES[] = {"playOnAwake", "enabled"};
constexpr std::string_view BEHAVIOUR[] = {"type", "enabled"};

}  // namespace

// One table both admits the tags of an <element> and reads them: a tag missing here is
// refused at its line, never read by another tag's reader.
const LayoutElementReader::ChildTag LayoutElementReader::CHILD_TAGS[] = {
    {"rect", RECT, &readRect},
    {"element", ELEMENT, &readChildElement},
    {"instance", INSTANCE, &readChildInstance},
    {"image", IMAGE, &readComponent<&LayoutComponentReaders::image>},
    {"text", TEXT, &readComponent<&LayoutComponentReaders::text>},
    {"button", BUTTON, &readComponent<&LayoutComponentReaders::button>},
    {"animator", ANIMATOR, &readComponent<&LayoutComponentReaders::animator>},
    {"scrollRect", SCROLL_RECT, &readScrollRect},
    {"verticalLayout", LINEAR_LAYOUT, &readLayoutGroup<&LayoutGroupReaders::verticalLayout>},
    {"horizontalLayout", LINEAR_LAYOUT, &readLayoutGroup<&LayoutGroupReaders::horizontalLayout>},
    {"gridLayout", GRID_LAYOUT, &readLayoutGroup<&LayoutGroupReaders::gridLayout>},
    {"layoutElement", LAYOUT_ELEMENT, &readComponent<&LayoutGroupReaders::layoutElement>},
    {"contentSizeFitter", CONTENT_SIZE_FITTER,
     &readComponent<&LayoutGroupReaders::contentSizeFitter>},
    {"inputField", INPUT_FIELD, &readComponent<&LayoutComponentReaders::inputField>},
    {"slider", SLIDER, &readComponent<&LayoutComponentReaders::slider>},
    {"toggle", TOGGLE, &readComponent<&LayoutComponentReaders::toggle>},
    {"canvasGroup", CANVAS_GROUP, &readComponent<&LayoutComponentReaders::canvasGroup>},
    {"canvas", CANVAS, &readComponent<&LayoutComponentReaders::canvas>},
    {"camera", CAMERA, &readComponent<&LayoutComponentReaders::camera>},
    {"particles", PARTICLES, &readComponent<&LayoutComponentReaders::particles>},
    {"behaviour", BEHAVIOUR, &readBehaviour},
};

std::span<const LayoutElementReader::ChildTag> LayoutElementReader::childTags() {
    return CHILD_TAGS;
}

// Matches the whole name with upper and lower case distinct, so <Image> is not <image>. The
// pointer leads into the static table and stays valid for the whole run.
const LayoutElementReader::ChildTag* LayoutElementReader::childTag(std::string_view name) {
    const auto tags = childTags();
    const auto found = std::find_if(tags.begin(), tags.end(),
                                    [name](const ChildTag& tag) { return tag.name == name; });
    return found == tags.end() ? nullptr : &*found;
}

LayoutElementReader::LayoutElementReader(const LayoutAttributes& attributes,
                                         LayoutReadContext& context,
                                         std::vector<LayoutBlueprint::Source>& sources)
    : attributes_(attributes),
      context_(context),
      sources_(sources),
      behaviours_(attributes, context) {}

// A top-level tag does not come through readChild(), which checks the attributes of nested ones,
// so they are checked here before element() reads them.
std::unique_ptr<Node> LayoutElementReader::readElement(const pugi::xml_node& node) {
    checkAttributesOf(node);
    return element(node);
}

std::unique_ptr<Node> LayoutElementReader::readInstance(const pugi::xml_node& node) {
    checkAttributesOf(node);
    return instance(node);
}

void LayoutElementReader::readChild(const pugi::xml_node& node, Draft& draft) {
    const ChildTag* tag = childTag(node.name());
    // The lines below use the entry without a null test, so fail() must not come back from here.
    if (tag == nullptr) {
        attributes_.reader().fail(
            node, "unknown element <" + std::string(node.name()) + "> in <element>");
    }
    attributes_.checkAllowed(node, tag->attributes);
    tag->read(*this, node, draft);
}

void LayoutElementReader::checkAttributesOf(const pugi::xml_node& node) const {
    // Only called for the tags the table lists (<element>, <instance>, <rect>).
    attributes_.checkAllowed(node, childTag(node.name())->attributes);
}

// Reads the element's own attributes, then its children in file order, and last its scroll rects.
// Components, child elements and instances all land in the one `items` list, which therefore keeps
// their order in the file. It calls itself through readChild() and readChildElement() for nested
// elements.
std::unique_ptr<Node> LayoutElementReader::element(const pugi::xml_node& node) {
    const LayoutXmlReader& reader = attributes_.reader();
    auto result = std::make_unique<Node>();
    result->name = elementName(node);
    // A blank layer is refused instead of being taken as no layer. Without the attribute, the node
    // keeps the layer it was created with.
    if (const auto layer = LayoutAttributes::text(node, "layer")) {
        if (TextUtil::trim(*layer).empty()) {
            attributes_.badValue(node, "layer", "a layer name");
        }
        result->layer = *layer;
    }
    // Stays without a value when the tag has no `active`, so "not given" remains distinct from
    // "false".
    result->active = attributes_.boolean(node, "active");
    // Tested before this element is pushed, so path_ holds only its ancestors. An element on level
    // 100 sees 99 of them and passes; one on level 101 sees 100 and is refused.
    if (path_.size() >= MAX_DEPTH) {
        reader.fail(node, "elements nest more than " + std::to_string(MAX_DEPTH) +
                              " deep here; no screen needs that many levels");
    }
    // The raw pointer stays good while the children are read, because `result` owns the node on
    // the heap. The pop after the children must match this push, or later siblings would count as
    // nested one level deeper.
    path_.push_back(result.get());
    Draft draft{*result};
    for (const pugi::xml_node& child : node.children()) {
        if (LayoutXmlReader::isText(child)) {
            reader.fail(child, "unexpected text '" + std::string(TextUtil::trim(child.value())) +
                                   "' in <element>; a label's text goes inside <text>");
        }
        // Nodes that are neither text nor elements are passed over.
        if (child.type() == pugi::node_element) {
            readChild(child, draft);
        }
    }
    // By now every child is in `items`, so a <scrollRect> may stand before the elements its paths
    // name. Its step goes into `afterChildren`, apart from the steps of the other components.
    for (const pugi::xml_node& child : draft.scrollRects) {
        result->afterChildren.push_back(
            LayoutComponentReaders::scrollRect(attributes_, child, *result));
    }
    path_.pop_back();
    return result;
}

// Makes a node that points to a template's blueprint and starts from the name and transform of the
// template's root. The instance's own `name` and <rect> are then applied over these, so whatever
// they leave out stays as the template has it.
std::unique_ptr<Node> LayoutElementReader::instance(const pugi::xml_node& node) {
    const LayoutXmlReader& reader = attributes_.reader();
    const std::string path = attributes_.required(node, "template");
    std::optional<std::string> name;
    // elementName() demands the attribute, so it is called only when there is one. With a template
    // root named "Card", an instance without a name becomes "Card", and one with name="First"
    // becomes "First".
    if (LayoutAttributes::has(node, "name")) {
        name = elementName(node);
    }
    auto result = std::make_unique<Node>();
    result->active = attributes_.boolean(node, "active");
    result->instanceOf = context_.templateAt(path, &reader, &node);
    // Relies on the template having at least one root, since front() on an empty list is
    // undefined. Only the first root gives its name and transform.
    const Node& root = *result->instanceOf->roots.front();
    result->name = name.value_or(root.name);
    result->transform = root.transform;
    // Passes on the sources listed by the template's blueprint. Nothing is filtered here, so two
    // instances of one template add the same sources twice.
    for (const LayoutBlueprint::Source& source : result->instanceOf->templates) {
        sources_.push_back(source);
    }
    bool sawRect = false;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            // CDATA inside an instance has always been passed over; only plain text fails.
            if (child.type() == pugi::node_pcdata && !TextUtil::trim(child.value()).empty()) {
                reader.fail(child, "unexpected text in <instance>");
            }
            continue;
        }
        if (std::string_view(child.name()) != "rect" || sawRect) {
            reader.fail(child, sawRect ? "an instance has one <rect>; this is a second one"
                                       : "unknown element <" + std::string(child.name()) +
                                             "> in <instance>; only <rect> may place it");
        }
        sawRect = true;
        // This <rect> is read without readChild(), so its attributes need their check here.
        checkAttributesOf(child);
        rect(child, result->transform);
    }
    return result;
}

// Used for elements and for named instances. In a path such as "Panel/Title" the slash means Title
// below Panel, so a single element of that name could not be told from such a pair.
std::string LayoutElementReader::elementName(const pugi::xml_node& node) const {
    std::string name = attributes_.required(node, "name");
    if (name.find('/') != std::string::npos) {
        attributes_.badValue(node, "name", "a name without '/' (paths use '/' between names)");
    }
    return name;
}

// Applies the attributes in the fixed order below, whatever their order in the file. An attribute
// that is left out calls no setter, so an instance keeps that part of its template's transform.
// All conflicts are checked before the first change.
void LayoutElementReader::rect(const pugi::xml_node& node, RectTransform& transform) const {
    // Each forbidden pair is listed once: `anchor` with `stretch` is caught by this list, so the
    // list for `stretch` leaves `anchor` out.
    static constexpr std::string_view WITH_ANCHOR[] = {"anchorMin", "anchorMax", "stretch"};
    static constexpr std::string_view WITH_STRETCH[] = {"anchorMin", "anchorMax", "offsetMin",
                                                        "offsetMax", "position",  "size"};
    static constexpr std::string_view WITH_OFFSETS[] = {"offsetMin", "offsetMax"};
    attributes_.reader().noChildren(node);
    conflict(node, "anchor", WITH_ANCHOR);
    conflict(node, "stretch", WITH_STRETCH);
    conflict(node, "position", WITH_OFFSETS);
    conflict(node, "size", WITH_OFFSETS);
    const LayoutAttributes& a = attributes_;
    // stretch="false" acts like leaving the attribute out: it does not undo a stretch that an
    // instance took over from its template.
    if (a.boolean(node, "stretch").value_or(false)) {
        transform.setStretch();
    }
    // One point serves as both the minimum and the maximum anchor, which is why `anchorMin` and
    // `anchorMax` may not be given beside it.
    if (const auto anchor = a.pair(node, "anchor")) {
        transform.setAnchors(*anchor, *anchor);
    }
    if (const auto value = a.pair(node, "anchorMin")) {
        transform.setAnchorMin(*value);
    }
    if (const auto value = a.pair(node, "anchorMax")) {
        transform.setAnchorMax(*value);
    }
    // The pivot goes before the offsets, so offsets given in the file are kept exactly.
    if (const auto value = a.pair(node, "pivot")) {
        transform.setPivot(*value);
    }
    if (const auto value = a.pair(node, "offsetMin")) {
        transform.setOffsetMin(*value);
    }
    if (const auto value = a.pair(node, "offsetMax")) {
        transform.setOffsetMax(*value);
    }
    if (const auto value = a.pair(node, "size")) {
        transform.setSizeDelta(*value);
    }
    if (const auto value = a.pair(node, "position")) {
        transform.setAnchoredPosition(*value);
    }
    if (const auto value = a.pair(node, "scale")) {
        transform.setScale(*value);
    }
    if (const auto value = a.number(node, "rotation")) {
        transform.setRotation(*value);
    }
}

// Goes by the presence of the attributes and not by their values, so stretch="false" beside `size`
// is refused as well. The message names the first match in the order of the list.
void LayoutElementReader::conflict(const pugi::xml_node& node, const char* name,
                                   std::span<const std::string_view> others) const {
    if (!LayoutAttributes::has(node, name)) {
        return;
    }
    for (const std::string_view other : others) {
        // pugixml looks attributes up by a null-terminated string, which a string_view does not
        // promise, hence the temporary copy. It lives until the condition has been evaluated.
        if (node.attribute(std::string(other).c_str())) {
            attributes_.reader().fail(node, "attribute '" + std::string(name) +
                                                "' of <rect> cannot be combined with '" +
                                                std::string(other) + "'");
        }
    }
}

// Runs before the component's values are read, so a repeated tag is reported as such even when its
// values are bad too. Two <verticalLayout> tags fail the first test; a <verticalLayout> and a
// <gridLayout> pass it and fail the second. The tag is recorded only once both tests have passed.
void LayoutElementReader::claim(const pugi::xml_node& node, Draft& draft, bool layoutGroup) const {
    const std::string kind = node.name();
    if (draft.components.count(kind) != 0) {
        attributes_.reader().fail(node, "<" + kind + "> cannot be added: element '" +
                                            draft.node.name + "' already has one");
    }
    if (layoutGroup && draft.layoutGroup) {
        attributes_.reader().fail(node, "<" + kind + "> cannot be added: element '" +
                                            draft.node.name + "' already has a layout group");
    }
    draft.components.insert(kind);
    // Once set, the flag must stay set: an <image> after a <verticalLayout> arrives here with
    // false and must not open the way for a second group.
    draft.layoutGroup = draft.layoutGroup || layoutGroup;
}

// Writes straight into the node's transform and adds no item, so the place of <rect> among its
// siblings has no effect on the result.
void LayoutElementReader::readRect(LayoutElementReader& reader, const pugi::xml_node& node,
                                   Draft& draft) {
    if (draft.sawRect) {
        reader.attributes_.reader().fail(node, "an element has one <rect>; this is a second one");
    }
    draft.sawRect = true;
    reader.rect(node, draft.node.transform);
}

// An item holds either a step or a child node. Here the step is left empty and the node is set;
// the component readers do the reverse and pass a null node.
void LayoutElementReader::readChildElement(LayoutElementReader& reader, const pugi::xml_node& node,
                                           Draft& draft) {
    draft.node.items.push_back({{}, reader.element(node)});
}

// An instance adds no level to path_, because nothing but a <rect> is read below it.
void LayoutElementReader::readChildInstance(LayoutElementReader& reader, const pugi::xml_node& node,
                                            Draft& draft) {
    draft.node.items.push_back({{}, reader.instance(node)});
}

// The claim is made at once, so a second <scrollRect> is refused where it stands, while the
// reading is left to the end of element(). The stored xml_node is only a handle into the document,
// which has to stay loaded until then.
void LayoutElementReader::readScrollRect(LayoutElementReader& reader, const pugi::xml_node& node,
                                         Draft& draft) {
    reader.claim(node, draft, false);
    draft.scrollRects.push_back(node);
}

// Makes no claim(), since an element may hold several behaviours; the types seen so far are handed
// over in the draft's own set instead.
void LayoutElementReader::readBehaviour(LayoutElementReader& reader, const pugi::xml_node& node,
                                        Draft& draft) {
    // path_ is never empty here, as element() pushes its node before reading children. The front
    // is the top-level element being read, and size() - 1 is this element's depth below it: 0 for
    // the top-level element itself, 1 for its direct child.
    const LayoutBehaviourReader::Placement placement{
        draft.node, draft.behaviours, *reader.path_.front(), reader.path_.size() - 1};
    draft.node.items.push_back({reader.behaviours_.read(node, placement), nullptr});
}

// The reader is a template argument and not a parameter, so each instance is a plain function that
// fits the ReadChild pointer in the table.
template <LayoutBlueprint::LocatedStep (*Read)(const LayoutAttributes&, const pugi::xml_node&)>
void LayoutElementReader::readComponent(LayoutElementReader& reader, const pugi::xml_node& node,
                                        Draft& draft) {
    reader.claim(node, draft, false);
    draft.node.items.push_back({Read(reader.attributes_, node), nullptr});
}

// Differs from readComponent() only in telling claim() that the tag is a layout group, which makes
// the groups exclude one another.
template <LayoutBlueprint::LocatedStep (*Read)(const LayoutAttributes&, const pugi::xml_node&)>
void LayoutElementReader::readLayoutGroup(LayoutElementReader& reader, const pugi::xml_node& node,
                                          Draft& draft) {
    reader.claim(node, draft, true);
    draft.node.items.push_back({Read(reader.attributes_, node), nullptr});
}

}  // namespace inkvale
