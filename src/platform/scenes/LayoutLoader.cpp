/*
 * Reads scene and template XML and turns it into built element trees. Each public entry makes a
 * ReadContext and hands it to the file readers: a FileReader parses the text and converts
 * attributes, and a Compiler walks the nodes into blueprint nodes and build steps, going back
 * through the template lookup for each instance. Problems found on the way are thrown as GameError
 * with file and line, before anything is built. The steps hold copies of the values they need, so
 * a blueprint can outlive the XML and be built repeatedly. The check entries run the same reading
 * but stop before the build.
 */
#include "platform/scenes/LayoutLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/elements/Alignment.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Camera.h"
#include "platform/elements/Canvas.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/HorizontalLayoutGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/Padding.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/elements/VerticalLayoutGroup.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/BehaviourType.h"
#include "platform/scenes/LayoutBlueprint.h"
#include "platform/scenes/TemplateCache.h"

namespace inkvale {
namespace {

// The text without the white space at its ends, leaving alone the part from `keepBegin` to
// `keepEnd` (npos: nothing to keep).
std::string trimOutside(std::string_view text, std::size_t keepBegin, std::size_t keepEnd) {
    // Works on a half-open range and shrinks it from both ends without crossing the kept part. For
    // "\n\tOnce\n" with keepBegin 1 and keepEnd 6, the front stops at 1 and the back goes from 7
    // to 6, which leaves "\tOnce" with its tab.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    // With nothing to keep, keepBegin is npos and the limit becomes the text's size, so text of
    // white space alone is consumed entirely from the front and gives an empty result.
    const std::size_t leadLimit = std::min(keepBegin, text.size());
    while (begin < leadLimit && isSpace(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    // keepEnd means something only when there is a kept part. Without one the back end may shrink
    // as far as `begin`, which also stops the subtraction at `end - 1` from going below zero.
    const std::size_t trailLimit = keepBegin == std::string::npos ? begin : keepEnd;
    while (end > std::max(begin, trailLimit) && isSpace(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

using Names = std::initializer_list<std::string_view>;

// How deep elements may nest in one file. Reading, building, laying out and freeing a tree
// all recurse, so an absurd file is refused at its line instead of exhausting the stack.
constexpr std::size_t MAX_DEPTH = 100;

// The position of a name here is cast straight to Alignment in alignment(), so the order must stay
// that of the enumerators: "middleCenter" at index 4 has to be the enumerator with value 4.
constexpr std::string_view ALIGNMENT_NAMES[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                "middleLeft", "middleCenter", "middleRight",
                                                "lowerLeft",  "lowerCenter",  "lowerRight"};

// One layout file being read: knows the file's name and where its lines start.
class FileReader {
public:
    // Records where lines start before parsing, because even a parse failure has to be reported by
    // line. load_buffer copies the text, so the views passed in need not outlive the constructor.
    // Naming UTF-8 as the encoding avoids any conversion, so the offsets pugixml reports count the
    // same bytes as lineStarts_.
    FileReader(std::string_view file, std::string_view xml) : file_(file) {
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < xml.size(); ++i) {
            if (xml[i] == '\n') {
                lineStarts_.push_back(i + 1);
            }
        }
        const pugi::xml_parse_result parsed =
            document_.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            throw GameError(file_ + ":" + std::to_string(lineAt(parsed.offset)) +
                            ": malformed XML: " + parsed.description());
        }
    }

    [[nodiscard]] const pugi::xml_document& document() const { return document_; }

    // Every failure tied to a node ends here, so messages share the form "file:line: text". It
    // never returns, which callers rely on: they use a value right after the test that would have
    // failed. `cause` carries the original exception when another error is being wrapped.
    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message,
                           std::exception_ptr cause = nullptr) const {
        throw GameError(where(node) + message, std::move(cause));
    }

    // Also used to prepare prefixes at read time for errors raised later, when the node and its
    // document are gone: build steps and pending paths keep this text instead of the node.
    [[nodiscard]] std::string where(const pugi::xml_node& node) const {
        return file_ + ":" + std::to_string(lineAt(node.offset_debug())) + ": ";
    }

    // The root element of the document; fails unless it is `<expected>`.
    pugi::xml_node root(std::string_view expected) const {
        // pugixml accepts several top-level elements in one document, so the single root is
        // enforced here. Other kinds of top-level node, which are not elements, are passed over.
        // The second element is reported before the name of the first is checked.
        pugi::xml_node found;
        for (const pugi::xml_node& node : document_.children()) {
            if (node.type() != pugi::node_element) {
                continue;
            }
            if (found) {
                fail(node, "a layout file has one root element; found a second <" +
                               std::string(node.name()) + ">");
            }
            found = node;
        }
        if (!found) {
            throw GameError(file_ + ":1: the file has no <" + std::string(expected) + "> root");
        }
        if (expected != found.name()) {
            fail(found, "the root element must be <" + std::string(expected) + ">, not <" +
                            found.name() + ">");
        }
        return found;
    }

    // --- Attributes -----------------------------------------------------------------------

    // Fails for an attribute not in `allowed`.
    void checkAttributes(const pugi::xml_node& node, Names allowed) const {
        // Readers call this before using a tag's values, so a misspelt attribute is an error and
        // not a silently applied default. The comparison is exact: "Color" is refused where
        // "color" is allowed.
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
                fail(node,
                     "unknown attribute '" + std::string(name) + "' on <" + node.name() + ">");
            }
        }
    }

    // Tests presence, not content: an attribute written as an empty string counts as given.
    [[nodiscard]] static bool has(const pugi::xml_node& node, const char* name) {
        return static_cast<bool>(node.attribute(name));
    }

    // Refuses a missing attribute and one made of white space, but returns the value untrimmed: "
    // Menu " passes and keeps its blanks, so later comparisons see them.
    std::string required(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            fail(node, "<" + std::string(node.name()) + "> needs the attribute '" + name + "'");
        }
        std::string value = attribute.value();
        if (TextUtil::trim(value).empty()) {
            fail(node, "attribute '" + std::string(name) + "' of <" + node.name() +
                           "> must not be empty");
        }
        return value;
    }

    // Keeps "not written" (nullopt) apart from "written but empty" (an empty string). The typed
    // readers below build on this: a missing attribute gives nullopt and leaves the default to the
    // caller, while an empty one goes through conversion like any other value.
    [[nodiscard]] static std::optional<std::string> text(const pugi::xml_node& node,
                                                         const char* name) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            return std::nullopt;
        }
        return std::string(attribute.value());
    }

    // `expected` completes the sentence "'value' is not ...", so callers pass a noun phrase such
    // as "an integer". The value is read again from the node, so the message shows it as pugixml
    // holds it, before any trimming. As it never returns, the typed readers can end with a call to
    // it instead of a return.
    [[noreturn]] void badValue(const pugi::xml_node& node, const char* name,
                               std::string_view expected) const {
        fail(node, "attribute '" + std::string(name) + "' of <" + node.name() + ">: '" +
                       node.attribute(name).value() + "' is not " + std::string(expected));
    }

    // Accepts exactly the two lower-case words; "True", "1" or " true" with a blank fail.
    std::optional<bool> boolean(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        if (*value == "true") {
            return true;
        }
        if (*value == "false") {
            return false;
        }
        badValue(node, name, "true or false");
    }

    std::optional<float> number(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        const auto parsed = parseFloat(*value);
        if (!parsed) {
            badValue(node, name, "a number");
        }
        return parsed;
    }

    std::optional<int> integer(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        const auto parsed = TextUtil::parseInt32(*value);
        if (!parsed) {
            badValue(node, name, "an integer");
        }
        return *parsed;
    }

    // A wrong number of parts and a part that is not a number end in the same message. White space
    // around a part is fine because parseFloat trims it, so "10, 20" gives {10, 20}, while "10"
    // and "1,2,3" are refused.
    std::optional<Vec2> pair(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        const auto parts = TextUtil::split(*value, ',');
        if (parts.size() == 2) {
            const auto x = parseFloat(parts[0]);
            const auto y = parseFloat(parts[1]);
            if (x && y) {
                return Vec2{*x, *y};
            }
        }
        badValue(node, name, "a pair of numbers \"x,y\"");
    }

    // Parses the parts first and judges their count afterwards. "8" gives 8 on all four sides,
    // "1,2,3,4" gives left 1, right 2, top 3 and bottom 4, and "1,2" reaches the failure at the
    // end, since two numbers have no meaning here.
    std::optional<Padding> padding(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        const auto parts = TextUtil::split(*value, ',');
        std::vector<float> numbers;
        for (const std::string_view part : parts) {
            const auto parsed = parseFloat(part);
            if (!parsed) {
                badValue(node, name, "one number or four \"left,right,top,bottom\"");
            }
            numbers.push_back(*parsed);
        }
        if (numbers.size() == 1) {
            return Padding{numbers[0], numbers[0], numbers[0], numbers[0]};
        }
        if (numbers.size() == 4) {
            return Padding{numbers[0], numbers[1], numbers[2], numbers[3]};
        }
        badValue(node, name, "one number or four \"left,right,top,bottom\"");
    }

    std::optional<Color> color(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        const std::optional<Color> parsed = Color::fromHex(*value);
        if (!parsed) {
            badValue(node, name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        return parsed;
    }

    // One of `choices` (its index), or a failure listing them.
    std::optional<std::size_t> keyword(const pugi::xml_node& node, const char* name,
                                       std::span<const std::string_view> choices) const {
        // The result is a position in `choices`, not the word itself. Several callers cast it to
        // an enum or compare it with 0, so reordering a list of choices changes what existing
        // files mean.
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i] == *value) {
                return i;
            }
        }
        // Joins the choices with ", " for the message; the separator is left out while the list is
        // still empty, that is, before the first choice.
        std::string list;
        for (const std::string_view choice : choices) {
            list += list.empty() ? "" : ", ";
            list += choice;
        }
        badValue(node, name, "one of " + list);
    }

    // "center" is a short form of "middleCenter" and is handled before the keyword lookup. It is
    // therefore missing from the list of choices a failure prints. An absent attribute passes
    // through keyword() as nullopt.
    std::optional<Alignment> alignment(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (value && *value == "center") {
            return Alignment::MiddleCenter;
        }
        const auto index = keyword(node, name, ALIGNMENT_NAMES);
        if (!index) {
            return std::nullopt;
        }
        return static_cast<Alignment>(*index);
    }

    [[nodiscard]] const std::string& file() const { return file_; }

    // The whole trimmed text must be one finite number in plain decimal form. "+1.5" gives 1.5;
    // "1.5px" fails because parsing stops before the end, and "1e3" fails the same way, as the
    // fixed format takes no exponent. Infinity, NaN and values too large for a float are refused
    // as well, so callers may compare ranges without thinking of NaN. from_chars ignores the
    // locale, so the decimal sign is a point everywhere.
    static std::optional<float> parseFloat(std::string_view text) {
        const std::string_view trimmed = TextUtil::trim(text);
        if (trimmed.empty()) {
            return std::nullopt;
        }
        // from_chars refuses a leading '+'; layout authors may write one.
        const std::string_view digits = trimmed[0] == '+' ? trimmed.substr(1) : trimmed;
        float value = 0.0F;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                  value, std::chars_format::fixed);
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
            return std::nullopt;
        }
        return value;
    }

private:
    [[nodiscard]] std::size_t lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) {
            return 1;
        }
        const auto position = static_cast<std::size_t>(offset);
        const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
        return static_cast<std::size_t>(next - lineStarts_.begin());
    }

    std::string file_;
    // Byte offsets of the first character of each line, ascending and starting with 0. lineAt()
    // does a binary search on it, so it must stay sorted.
    std::vector<std::size_t> lineStarts_;
    // Owns the nodes. The xml_node values handed around are light handles into it, so they are
    // good only while this reader lives.
    pugi::xml_document document_;
};

// What one read of layout files shares across the templates it reaches.
struct ReadContext {
    // The templates being read, outermost first, so a template that includes itself is
    // caught instead of recursing until the stack runs out.
    std::vector<std::string> chain;
    // Off when only the shape of the files is checked: behaviour types are then noted in
    // `seenTypes` instead of being looked up, and templates bypass the cache.
    bool checkTypes = true;
    // Filled only while checkTypes is off. As a set it folds types used by several elements or
    // templates into one entry and keeps them sorted, and checkResult() hands them out in that
    // order.
    std::set<std::string> seenTypes;
};

using Blueprint = LayoutBlueprint;
using Node = LayoutBlueprint::Node;

// Declared ahead because the reading is mutually recursive: an instance asks for its template,
// whose file is read by another Compiler, which may meet further instances. `includer` and
// `includeNode` go together: both are set for an `<instance>` and both are null for a request from
// code.
std::shared_ptr<const Blueprint> templateBlueprint(const FileReader* includer,
                                                   const pugi::xml_node* includeNode,
                                                   std::string_view resourcePath,
                                                   ReadContext& context);

// Turns the nodes of one file into blueprint nodes, checking everything on the way.
class Compiler {
public:
    // Keeps references to all three arguments, so they must outlive the compiler. `sources` is the
    // template list of the blueprint being filled, and instance() adds to it.
    Compiler(const FileReader& reader, ReadContext& context,
             std::vector<Blueprint::Source>& sources)
        : r_(reader), context_(context), sources_(sources) {}

    // Reads one element and, by recursion, everything below it. Components and children go into
    // one item list in file order, the rect is applied to the node's transform at once, and scroll
    // rects are held back until the children exist. path_ holds this element for the duration of
    // the call, so the settings of its behaviours can tell how deep they stand.
    std::unique_ptr<Node> element(const pugi::xml_node& node) {
        r_.checkAttributes(node, {"name", "active", "layer"});
        auto result = std::make_unique<Node>();
        result->name = elementName(node);
        if (const auto layer = FileReader::text(node, "layer")) {
            if (TextUtil::trim(*layer).empty()) {
                r_.badValue(node, "layer", "a layer name");
            }
            result->layer = *layer;
        }
        result->active = r_.boolean(node, "active");
        // Tested before the element is pushed, so the size equals the number of ancestors: the
        // element at level 100 sees 99 and passes, the one at level 101 sees 100 and fails. The
        // count is per file, because an included template is read by a compiler of its own with an
        // empty path_.
        if (path_.size() >= MAX_DEPTH) {
            r_.fail(node, "elements nest more than " + std::to_string(MAX_DEPTH) +
                              " deep here; no screen needs that many levels");
        }
        // The pointer stays good when `result` is moved into its parent's items or the blueprint's
        // roots, since moving a unique_ptr does not move the node. Pending paths rely on that
        // after this call has returned.
        path_.push_back(result.get());
        // Starts empty for each element, so the limit of one component per kind applies to the
        // element alone and not to its parent or children.
        Kinds kinds;
        bool sawRect = false;
        std::vector<pugi::xml_node> scrollRects;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                if (!TextUtil::trim(child.value()).empty()) {
                    r_.fail(child, "unexpected text '" +
                                       std::string(TextUtil::trim(child.value())) +
                                       "' in <element>; a label's text goes inside <text>");
                }
                continue;
            }
            if (child.type() != pugi::node_element) {
                continue;
            }
            const std::string_view kind = child.name();
            if (kind == "rect") {
                if (sawRect) {
                    r_.fail(child, "an element has one <rect>; this is a second one");
                }
                sawRect = true;
                rect(child, result->transform);
            } else if (kind == "element") {
                // An item is either a child or a build step: a child comes with an empty step, a
                // component with a null child. Sharing one list is what preserves the order in
                // which the file mixes them.
                result->items.push_back({{}, element(child)});
            } else if (kind == "instance") {
                result->items.push_back({{}, instance(child)});
            } else if (kind == "scrollRect") {
                // Its content is looked up once the children below it exist.
                claim(child, *result, kinds);
                // The claim above is made now, so a duplicate is reported at its own place in the
                // file. As a second one is refused there, this list ends up with at most one
                // entry.
                scrollRects.push_back(child);
            } else {
                Blueprint::LocatedStep step = component(child, *result, kinds);
                result->items.push_back({std::move(step), nullptr});
            }
        }
        // scrollRect() checks its paths against the children in `result->items`, so it has to run
        // after the loop. Its step goes to afterChildren and not to items because it looks the
        // content up among the built children as well.
        for (const pugi::xml_node& child : scrollRects) {
            result->afterChildren.push_back(scrollRect(child, *result));
        }
        // Not reached when something above throws. That does no harm to later reads, because an
        // error abandons this compiler together with its path_.
        path_.pop_back();
        return result;
    }

    // Places a template. The template's blueprint is shared, not copied; the node holds only what
    // may differ here: the name, the active flag and the transform.
    std::unique_ptr<Node> instance(const pugi::xml_node& node) {
        r_.checkAttributes(node, {"template", "name", "active"});
        const std::string path = r_.required(node, "template");
        std::optional<std::string> name;
        if (FileReader::has(node, "name")) {
            name = elementName(node);
        }
        auto result = std::make_unique<Node>();
        result->active = r_.boolean(node, "active");
        result->instanceOf = templateBlueprint(&r_, &node, path, context_);
        // A template's blueprint has exactly one root, as readTemplateFile() refuses a file with
        // none or several, so front() is always there.
        const Node& root = *result->instanceOf->roots.front();
        result->name = name.value_or(root.name);
        // Starting from the template's own placement lets a `<rect>` here override just the
        // attributes it gives: with only `rotation` written, the anchors, offsets and scale stay
        // those of the template.
        result->transform = root.transform;
        // Passes on the template's list, which names the template itself and those it includes, so
        // a file's blueprint knows everything it was made from, however deeply nested. If A
        // includes B, a scene with one A gets B and then A. Nothing is merged, so a second
        // instance of A adds both again.
        for (const Blueprint::Source& source : result->instanceOf->templates) {
            sources_.push_back(source);
        }
        bool sawRect = false;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (child.type() == pugi::node_pcdata && !TextUtil::trim(child.value()).empty()) {
                    r_.fail(child, "unexpected text in <instance>");
                }
                continue;
            }
            if (std::string_view(child.name()) != "rect" || sawRect) {
                r_.fail(child, sawRect ? "an instance has one <rect>; this is a second one"
                                       : "unknown element <" + std::string(child.name()) +
                                             "> in <instance>; only <rect> may place it");
            }
            sawRect = true;
            rect(child, result->transform);
        }
        return result;
    }

    // Checks the element paths of behaviour settings, once the whole file is read (a path
    // may name an element further down the file).
    void checkSettingPaths() const {
        // Must run after the last root of the file has been read, and while the blueprint still
        // owns the nodes, because each entry points at its root. The first path that leads nowhere
        // is reported at the line of its setting.
        for (const PendingPath& pending : pendingPaths_) {
            if (resolve(*pending.root, pending.path) == nullptr) {
                throw GameError(pending.where + "setting '" + pending.setting + "' of behaviour '" +
                                pending.type + "': '" + pending.path +
                                "' is not a path below the file's element '" + pending.root->name +
                                "'");
            }
        }
    }

private:
    // The kinds of component an element has so far, to refuse a second one.
    struct Kinds {
        // Tag names such as "image" or "slider". Behaviours are kept apart in `behaviours`, by
        // type name, because an element may have several of them as long as the types differ.
        std::set<std::string, std::less<>> components;
        bool layoutGroup = false;
        std::set<std::string, std::less<>> behaviours;
    };

    // A path to check later. `where` is stored as finished text so that no XML node is needed for
    // the message.
    struct PendingPath {
        std::string where;
        // Not owned: the root node belongs to the blueprint that is being filled.
        const Node* root;
        std::string path;
        std::string setting;
        std::string type;
    };

    // Follows a path of names separated by '/' down from `from`, which is itself not part of the
    // path. An empty step ends the search with null, so "/Panel" and "Panel//Button" lead nowhere.
    static const Node* resolve(const Node& from, std::string_view path) {
        const Node* at = &from;
        for (const std::string_view step : TextUtil::split(path, '/')) {
            at = step.empty() ? nullptr : Blueprint::child(*at, step);
            if (at == nullptr) {
                return nullptr;
            }
        }
        return at;
    }

    // A slash in a name would make the element unreachable, since resolve() would split it into
    // two steps.
    std::string elementName(const pugi::xml_node& node) const {
        std::string name = r_.required(node, "name");
        if (name.find('/') != std::string::npos) {
            r_.badValue(node, "name", "a name without '/' (paths use '/' between names)");
        }
        return name;
    }

    // Checks all attributes for contradictions first, then calls a setter only for those present.
    // What the file leaves out keeps its value in `transform`: the node's defaults for an element,
    // the template root's placement for an instance.
    void rect(const pugi::xml_node& node, RectTransform& transform) const {
        noChildren(node);
        r_.checkAttributes(node, {"anchorMin", "anchorMax", "anchor", "offsetMin", "offsetMax",
                                  "pivot", "scale", "rotation", "stretch", "position", "size"});
        // conflict() looks at presence and not at values, so even stretch="false" beside `size` is
        // refused. `size` and `position` may be combined with each other and with anchors, but not
        // with offsets, as both pairs describe the same rectangle.
        conflict(node, "anchor", {"anchorMin", "anchorMax", "stretch"});
        conflict(node, "stretch",
                 {"anchorMin", "anchorMax", "offsetMin", "offsetMax", "position", "size"});
        conflict(node, "position", {"offsetMin", "offsetMax"});
        conflict(node, "size", {"offsetMin", "offsetMax"});
        if (r_.boolean(node, "stretch").value_or(false)) {
            transform.setStretch();
        }
        // The short form for a point anchor: anchor="0.5,0.5" sets the minimum and the maximum to
        // the same pair.
        if (const auto anchor = r_.pair(node, "anchor")) {
            transform.setAnchors(*anchor, *anchor);
        }
        if (const auto value = r_.pair(node, "anchorMin")) {
            transform.setAnchorMin(*value);
        }
        if (const auto value = r_.pair(node, "anchorMax")) {
            transform.setAnchorMax(*value);
        }
        // The pivot goes before the offsets, so offsets given in the file are kept exactly.
        if (const auto value = r_.pair(node, "pivot")) {
            transform.setPivot(*value);
        }
        if (const auto value = r_.pair(node, "offsetMin")) {
            transform.setOffsetMin(*value);
        }
        if (const auto value = r_.pair(node, "offsetMax")) {
            transform.setOffsetMax(*value);
        }
        if (const auto value = r_.pair(node, "size")) {
            transform.setSizeDelta(*value);
        }
        if (const auto value = r_.pair(node, "position")) {
            transform.setAnchoredPosition(*value);
        }
        if (const auto value = r_.pair(node, "scale")) {
            transform.setScale(*value);
        }
        if (const auto value = r_.number(node, "rotation")) {
            transform.setRotation(*value);
        }
    }

    void conflict(const pugi::xml_node& node, const char* name, Names others) const {
        if (!FileReader::has(node, name)) {
            return;
        }
        for (const std::string_view other : others) {
            // pugixml looks attributes up by a null-terminated name, which a string_view does not
            // promise, hence the temporary string.
            if (node.attribute(std::string(other).c_str())) {
                r_.fail(node, "attribute '" + std::string(name) +
                                  "' of <rect> cannot be combined with '" + std::string(other) +
                                  "'");
            }
        }
    }

    // Refuses a second component of a kind, or a second layout group, on one element.
    void claim(const pugi::xml_node& node, const Node& target, Kinds& kinds) const {
        // Compares first and records last, so a failure leaves `kinds` unchanged. The test for the
        // same tag comes before the group test to give the closer message: a second verticalLayout
        // "already has one", while a gridLayout after a verticalLayout meets "already has a layout
        // group".
        const std::string kind = node.name();
        const bool group =
            kind == "verticalLayout" || kind == "horizontalLayout" || kind == "gridLayout";
        if (kinds.components.count(kind) != 0) {
            r_.fail(node, "<" + kind + "> cannot be added: element '" + target.name +
                              "' already has one");
        }
        if (group && kinds.layoutGroup) {
            r_.fail(node, "<" + kind + "> cannot be added: element '" + target.name +
                              "' already has a layout group");
        }
        kinds.components.insert(kind);
        kinds.layoutGroup = kinds.layoutGroup || group;
    }

    // A build step that adds T, then sets it up. The failure prefix names the file and line
    // for the one way adding can still fail: a behaviour's factory added a T before.
    template <class T, class Setup>
    Blueprint::LocatedStep add(const pugi::xml_node& node, Setup setup) const {
        // The step owns `setup` with all its captured values, which must be copies and never
        // references into the XML, because the step runs after the document is gone. A cached
        // template's step can run many times, so `setup` must not use up its captures: the call
        // operator is const and cannot move them out.
        return {r_.where(node) + "<" + std::string(node.name()) + "> cannot be added: ",
                [setup = std::move(setup)](Element& element) { setup(element.add<T>()); }};
    }

    // For tags that are described by attributes alone. White space between the start and end tag
    // is accepted, so the tag may be written in long form.
    void noChildren(const pugi::xml_node& node) const {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) {
                r_.fail(child, "unknown element <" + std::string(child.name()) + "> in <" +
                                   node.name() + ">");
            }
            if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                !TextUtil::trim(child.value()).empty()) {
                r_.fail(child, "unexpected text in <" + std::string(node.name()) + ">");
            }
        }
    }

    // The name can be replaced because a camera calls this switch `active`; the other components
    // use the default.
    std::optional<bool> enabled(const pugi::xml_node& node, const char* name = "enabled") const {
        return r_.boolean(node, name);
    }

    // Without the attribute the component keeps the state it was created with, instead of being
    // forced on.
    static void applyEnabled(Component& component, std::optional<bool> value) {
        if (value) {
            component.setEnabled(*value);
        }
    }

    // Turns a component tag into its build step. Attributes are converted while the step is being
    // made, in the captures, so bad values fail at read time with their line; the body of the step
    // only assigns. Tags that may have content of their own are dispatched first, because
    // noChildren() below would refuse it.
    Blueprint::LocatedStep component(const pugi::xml_node& node, const Node& target, Kinds& kinds) {
        const std::string_view kind = node.name();
        if (kind == "behaviour") {
            // Not claimed as a kind: behaviour() does its own check by type, which lets one
            // element carry different behaviours.
            return behaviour(node, target, kinds);
        }
        if (kind == "text") {
            claim(node, target, kinds);
            return text(node);
        }
        if (kind == "animator") {
            claim(node, target, kinds);
            return animator(node);
        }
        // This list and the branches below belong together. The last branch has no test of its
        // own, so a tag added here without a branch would be built as a ParticleEmitter, and a
        // branch without an entry here would never be reached.
        if (kind != "image" && kind != "button" && kind != "verticalLayout" &&
            kind != "horizontalLayout" && kind != "gridLayout" && kind != "layoutElement" &&
            kind != "contentSizeFitter" && kind != "inputField" && kind != "slider" &&
            kind != "toggle" && kind != "canvasGroup" && kind != "canvas" && kind != "camera" &&
            kind != "particles") {
            r_.fail(node, "unknown element <" + std::string(kind) + "> in <element>");
        }
        noChildren(node);
        claim(node, target, kinds);
        if (kind == "image") {
            r_.checkAttributes(node, {"sprite", "color", "sliced", "raycastTarget", "enabled"});
            // A default instance supplies the values for missing attributes, so they cannot drift
            // from those of an Image made in code. It is read here once; the step captures the
            // results.
            const Image defaults;
            return add<Image>(
                node, [sprite = FileReader::text(node, "sprite").value_or(""),
                       color = r_.color(node, "color").value_or(defaults.color),
                       sliced = r_.boolean(node, "sliced").value_or(defaults.sliced),
                       raycast = r_.boolean(node, "raycastTarget").value_or(defaults.raycastTarget),
                       on = enabled(node)](Image& image) {
                    image.sprite = sprite;
                    image.color = color;
                    image.sliced = sliced;
                    image.raycastTarget = raycast;
                    applyEnabled(image, on);
                });
        }
        if (kind == "button") {
            r_.checkAttributes(node, {"interactable", "enabled"});
            return add<Button>(node,
                               [interactable = r_.boolean(node, "interactable").value_or(true),
                                on = enabled(node)](Button& button) {
                                   button.interactable = interactable;
                                   applyEnabled(button, on);
                               });
        }
        if (kind == "verticalLayout" || kind == "horizontalLayout") {
            return linearLayout(node, kind == "verticalLayout");
        }
        if (kind == "gridLayout") {
            r_.checkAttributes(node,
                               {"columns", "cellSize", "spacing", "padding", "align", "enabled"});
            const auto columns = r_.integer(node, "columns");
            // Zero and negative counts are refused while reading. A missing attribute is not an
            // error, and the step then leaves the grid's own column count alone.
            if (columns && *columns < 1) {
                r_.badValue(node, "columns", "a column count of at least 1");
            }
            return add<GridLayoutGroup>(
                node,
                [padding = r_.padding(node, "padding"), align = r_.alignment(node, "align"),
                 columns, cellSize = r_.pair(node, "cellSize"), spacing = r_.pair(node, "spacing"),
                 on = enabled(node)](GridLayoutGroup& grid) {
                    applyGroup(grid, padding, align);
                    if (columns) {
                        grid.setColumnCount(*columns);
                    }
                    // Here the fallback is read from the new grid during the build, so a missing
                    // attribute writes back the value the grid already has.
                    grid.setCellSize(cellSize.value_or(grid.cellSize()));
                    grid.setSpacing(spacing.value_or(grid.spacing()));
                    applyEnabled(grid, on);
                });
        }
        if (kind == "layoutElement") {
            r_.checkAttributes(node,
                               {"minWidth", "minHeight", "preferredWidth", "preferredHeight",
                                "flexibleWidth", "flexibleHeight", "ignoreLayout", "enabled"});
            // The size captures stay optional and are handed to the setters that way, so a missing
            // attribute arrives as "no value" and is not mistaken for 0. Only `ignoreLayout` gets
            // a default, false.
            return add<LayoutElement>(
                node,
                [minWidth = r_.number(node, "minWidth"), minHeight = r_.number(node, "minHeight"),
                 preferredWidth = r_.number(node, "preferredWidth"),
                 preferredHeight = r_.number(node, "preferredHeight"),
                 flexibleWidth = r_.number(node, "flexibleWidth"),
                 flexibleHeight = r_.number(node, "flexibleHeight"),
                 ignore = r_.boolean(node, "ignoreLayout").value_or(false),
                 on = enabled(node)](LayoutElement& layout) {
                    layout.setMinWidth(minWidth);
                    layout.setMinHeight(minHeight);
                    layout.setPreferredWidth(preferredWidth);
                    layout.setPreferredHeight(preferredHeight);
                    layout.setFlexibleWidth(flexibleWidth);
                    layout.setFlexibleHeight(flexibleHeight);
                    layout.setIgnoreLayout(ignore);
                    applyEnabled(layout, on);
                });
        }
        if (kind == "contentSizeFitter") {
            r_.checkAttributes(node, {"horizontal", "vertical", "enabled"});
            // The index is cast to FitMode, so the order must match the enumerators. A missing
            // attribute takes index 0, "unconstrained".
            static constexpr std::string_view MODES[] = {"unconstrained", "min", "preferred"};
            return add<ContentSizeFitter>(node,
                                          [horizontal = static_cast<ContentSizeFitter::FitMode>(
                                               r_.keyword(node, "horizontal", MODES).value_or(0)),
                                           vertical = static_cast<ContentSizeFitter::FitMode>(
                                               r_.keyword(node, "vertical", MODES).value_or(0)),
                                           on = enabled(node)](ContentSizeFitter& fitter) {
                                              fitter.setHorizontalFit(horizontal);
                                              fitter.setVerticalFit(vertical);
                                              applyEnabled(fitter, on);
                                          });
        }
        if (kind == "inputField") {
            r_.checkAttributes(
                node, {"text", "placeholder", "characterLimit", "interactable", "enabled"});
            // 0 stands for no limit and is also the default, so only negative numbers are refused.
            const int limit = r_.integer(node, "characterLimit").value_or(0);
            if (limit < 0) {
                r_.badValue(node, "characterLimit", "a character count of 0 (no limit) or more");
            }
            return add<InputField>(
                node, [text = FileReader::text(node, "text").value_or(""),
                       placeholder = FileReader::text(node, "placeholder").value_or(""), limit,
                       interactable = r_.boolean(node, "interactable").value_or(true),
                       on = enabled(node)](InputField& field) {
                    field.text = text;
                    field.placeholder = placeholder;
                    field.setCharacterLimit(limit);
                    field.interactable = interactable;
                    applyEnabled(field, on);
                });
        }
        if (kind == "slider") {
            r_.checkAttributes(node, {"min", "max", "value", "enabled"});
            // The defaults are filled in before the comparison, so a file that gives only one end
            // is checked against the default of the other: min="2" alone fails against the default
            // maximum 1. Equal ends are allowed.
            const float min = r_.number(node, "min").value_or(0.0F);
            const float max = r_.number(node, "max").value_or(1.0F);
            if (min > max) {
                r_.fail(node, "attribute 'min' of <slider>: '" +
                                  std::string(node.attribute("min").value()) + "' is above 'max'");
            }
            // A missing value starts the slider at its minimum. The range is set before the value,
            // so setValue() meets the file's range: max="10" value="4" first sets 0 to 10, then 4.
            return add<Slider>(node, [min, max, value = r_.number(node, "value").value_or(min),
                                      on = enabled(node)](Slider& slider) {
                slider.setRange(min, max);
                slider.setValue(value);
                applyEnabled(slider, on);
            });
        }
        if (kind == "toggle") {
            r_.checkAttributes(node, {"isOn", "interactable", "enabled"});
            return add<Toggle>(node,
                               [isOn = r_.boolean(node, "isOn").value_or(false),
                                interactable = r_.boolean(node, "interactable").value_or(true),
                                on = enabled(node)](Toggle& toggle) {
                                   toggle.setIsOn(isOn);
                                   toggle.interactable = interactable;
                                   applyEnabled(toggle, on);
                               });
        }
        if (kind == "canvasGroup") {
            r_.checkAttributes(
                node, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups", "enabled"});
            const auto alpha = r_.number(node, "alpha");
            // Both ends are allowed. parseFloat() lets no NaN through, so these two comparisons
            // cover every value outside the range.
            if (alpha && (*alpha < 0.0F || *alpha > 1.0F)) {
                r_.badValue(node, "alpha", "a number from 0 to 1");
            }
            return add<CanvasGroup>(
                node, [alpha, interactable = r_.boolean(node, "interactable").value_or(true),
                       blocks = r_.boolean(node, "blocksRaycasts").value_or(true),
                       ignoreParents = r_.boolean(node, "ignoreParentGroups").value_or(false),
                       on = enabled(node)](CanvasGroup& group) {
                    if (alpha) {
                        group.setAlpha(*alpha);
                    }
                    group.interactable = interactable;
                    group.blocksRaycasts = blocks;
                    group.ignoreParentGroups = ignoreParents;
                    applyEnabled(group, on);
                });
        }
        if (kind == "canvas") {
            r_.checkAttributes(node, {"referenceResolution", "enabled"});
            const auto resolution = r_.pair(node, "referenceResolution");
            // Both numbers must be above 0, so "1920,0" is refused just as a negative size would
            // be. Without the attribute the canvas keeps its own resolution.
            if (resolution && (resolution->x <= 0.0F || resolution->y <= 0.0F)) {
                r_.badValue(node, "referenceResolution", "two positive numbers");
            }
            return add<Canvas>(node, [resolution, on = enabled(node)](Canvas& canvas) {
                if (resolution) {
                    canvas.setReferenceResolution(*resolution);
                }
                applyEnabled(canvas, on);
            });
        }
        if (kind == "camera") {
            r_.checkAttributes(node, {"active", "layers"});
            // The optional separates "no layers attribute", which leaves the camera's layers
            // alone, from a given list, which takes the place of "UI".
            std::optional<std::vector<std::string>> layers;
            if (const auto list = FileReader::text(node, "layers")) {
                layers.emplace();
                for (const std::string_view layer : TextUtil::split(*list, ',')) {
                    const std::string_view name = TextUtil::trim(layer);
                    // Names are trimmed, so "UI, MessageLayer" works, but a gap as in
                    // "UI,,MessageLayer" is an error and is not skipped.
                    if (name.empty()) {
                        r_.badValue(node, "layers", "a list of layer names \"UI,MessageLayer\"");
                    }
                    layers->emplace_back(name);
                }
            }
            return add<Camera>(node, [layers, on = enabled(node, "active")](Camera& camera) {
                if (layers) {
                    // Removing "UI" first makes the list decide about that layer too:
                    // "MessageLayer" leaves the camera without it, while "UI,MessageLayer" adds it
                    // back.
                    camera.removeLayer("UI");
                    for (const std::string& layer : *layers) {
                        camera.addLayer(layer);
                    }
                }
                applyEnabled(camera, on);
            });
        }
        // particles
        r_.checkAttributes(node, {"playOnAwake", "enabled"});
        // Reached by elimination: the other tags let through by the list above have returned by
        // now. With playOnAwake on, which is the default, play() is called by the build step
        // itself.
        return add<ParticleEmitter>(node,
                                    [playOnAwake = r_.boolean(node, "playOnAwake").value_or(true),
                                     on = enabled(node)](ParticleEmitter& particles) {
                                        particles.playOnAwake = playOnAwake;
                                        if (playOnAwake) {
                                            particles.play();
                                        }
                                        applyEnabled(particles, on);
                                    });
    }

    // One setup serves both directions, as it works on their common base class; `vertical` only
    // picks the type that is added.
    Blueprint::LocatedStep linearLayout(const pugi::xml_node& node, bool vertical) const {
        r_.checkAttributes(node, {"padding", "spacing", "align", "controlWidth", "controlHeight",
                                  "expandWidth", "expandHeight", "enabled"});
        auto setup = [padding = r_.padding(node, "padding"), align = r_.alignment(node, "align"),
                      spacing = r_.number(node, "spacing"),
                      controlWidth = r_.boolean(node, "controlWidth"),
                      controlHeight = r_.boolean(node, "controlHeight"),
                      expandWidth = r_.boolean(node, "expandWidth"),
                      expandHeight = r_.boolean(node, "expandHeight"),
                      on = enabled(node)](HorizontalOrVerticalLayoutGroup& group) {
            applyGroup(group, padding, align);
            group.setSpacing(spacing.value_or(group.spacing()));
            // The setter takes width and height together, so the side the file does not mention is
            // filled with the group's current value. With only controlWidth="true", the height
            // flag is written back unchanged. The expand flags work the same way.
            group.setChildControlSize(controlWidth.value_or(group.childControlWidth()),
                                      controlHeight.value_or(group.childControlHeight()));
            group.setChildForceExpand(expandWidth.value_or(group.childForceExpandWidth()),
                                      expandHeight.value_or(group.childForceExpandHeight()));
            applyEnabled(group, on);
        };
        if (vertical) {
            return add<VerticalLayoutGroup>(node, std::move(setup));
        }
        return add<HorizontalLayoutGroup>(node, std::move(setup));
    }

    // The part shared by grid, vertical and horizontal groups. Missing values are skipped and
    // leave the group's own.
    static void applyGroup(LayoutGroup& group, const std::optional<Padding>& padding,
                           const std::optional<Alignment>& align) {
        if (padding) {
            group.setPadding(*padding);
        }
        if (align) {
            group.setChildAlignment(*align);
        }
    }

    // Joins plain text and CDATA sections in file order into one body and remembers which part
    // came from CDATA, so that only the rest is trimmed. Child elements are refused, since
    // rich-text tags are part of the string and not of the XML tree.
    Blueprint::LocatedStep text(const pugi::xml_node& node) const {
        r_.checkAttributes(node, {"font", "size", "bestFit", "bestFitMax", "color", "align", "bold",
                                  "pageMode", "raycastTarget", "enabled"});
        std::string body;
        // The white space around the text is layout indentation, but what a CDATA section
        // holds is kept as written (a story's first paragraph starts with its tab indent).
        std::size_t cdataBegin = std::string::npos;
        std::size_t cdataEnd = 0;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_cdata) {
                // The first section fixes the start, as min() never moves it back up, and the last
                // one fixes the end; plain text between two sections is thereby kept as written
                // too. For "Hi ", a CDATA "\tA " and then " end\n", the kept part is 3 to 6 and
                // only the final line break is trimmed.
                cdataBegin = std::min(cdataBegin, body.size());
                body += child.value();
                cdataEnd = body.size();
            } else if (child.type() == pugi::node_pcdata) {
                body += child.value();
            } else if (child.type() == pugi::node_element) {
                r_.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <text>; write rich-text tags as &lt;b&gt; or inside "
                                   "<![CDATA[...]]>");
            }
        }
        static constexpr std::string_view FONTS[] = {"serif", "sans"};
        // The label is made here once, checked, and copied field by field into each build.
        const Text defaults;
        Text::FontFamily font = defaults.font;
        if (const auto index = r_.keyword(node, "font", FONTS)) {
            font = *index == 0 ? Text::FontFamily::Serif : Text::FontFamily::Sans;
        }
        // bestFitMax falls back to this size. size="20" bestFitMax="32" gives best fit up to 32;
        // size="20" bestFit="true" gives best fit up to 20.
        const int size = positive(node, "size").value_or(defaults.fontSize);
        bool bestFit = defaults.bestFit;
        int bestFitMax = size;
        if (const auto max = positive(node, "bestFitMax")) {
            bestFitMax = *max;
            // A maximum means best fit unless the file switches it off.
            bestFit = true;
        }
        // Read last so that an explicit value wins over the one implied by bestFitMax: with
        // bestFitMax="32" bestFit="false" the maximum is still stored, but best fit is off.
        bestFit = r_.boolean(node, "bestFit").value_or(bestFit);
        return add<Text>(
            node, [body = trimOutside(body, cdataBegin, cdataEnd), font, size, bestFit, bestFitMax,
                   color = r_.color(node, "color").value_or(defaults.color),
                   align = r_.alignment(node, "align").value_or(defaults.alignment),
                   bold = r_.boolean(node, "bold").value_or(false),
                   pageMode = r_.boolean(node, "pageMode").value_or(false),
                   raycast = r_.boolean(node, "raycastTarget").value_or(defaults.raycastTarget),
                   on = enabled(node)](Text& label) {
                label.text = body;
                label.font = font;
                label.fontSize = size;
                label.bestFitMaxSize = bestFitMax;
                label.bestFit = bestFit;
                label.color = color;
                label.alignment = align;
                label.bold = bold;
                label.pageMode = pageMode;
                label.raycastTarget = raycast;
                applyEnabled(label, on);
            });
    }

    // Like integer(), but refuses 0 and below. A missing attribute still gives nullopt, so the
    // caller picks the default.
    std::optional<int> positive(const pugi::xml_node& node, const char* name) const {
        const auto value = r_.integer(node, name);
        if (value && *value < 1) {
            r_.badValue(node, name, "a positive integer");
        }
        return value;
    }

    // Collects the `<param>` children into a list that the build step replays in file order.
    Blueprint::LocatedStep animator(const pugi::xml_node& node) const {
        r_.checkAttributes(node, {"enabled"});
        struct Parameter {
            std::string name;
            std::string transition;
            bool value;
        };
        std::vector<Parameter> parameters;
        for (const pugi::xml_node& child : node.children()) {
            if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                !TextUtil::trim(child.value()).empty()) {
                r_.fail(child, "unexpected text in <animator>");
            }
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::string_view(child.name()) != "param") {
                r_.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <animator>; parameters are <param>");
            }
            r_.checkAttributes(child, {"name", "transition", "value"});
            noChildren(child);
            std::string name = r_.required(child, "name");
            // Names must be unique within one animator and are compared exactly, so "Open" and
            // "open" count as two parameters. The failure is reported at the second one.
            if (std::any_of(parameters.begin(), parameters.end(),
                            [&name](const Parameter& p) { return p.name == name; })) {
                r_.fail(child, "attribute 'name' of <param>: the parameter '" + name +
                                   "' is declared twice");
            }
            std::string transition = r_.required(child, "transition");
            parameters.push_back({std::move(name), std::move(transition),
                                  r_.boolean(child, "value").value_or(false)});
        }
        return add<Animator>(
            node, [parameters = std::move(parameters), on = enabled(node)](Animator& animator) {
                for (const Parameter& parameter : parameters) {
                    animator.addParameter(parameter.name, parameter.transition, parameter.value);
                }
                applyEnabled(animator, on);
            });
    }

    // Runs after the element's children have been read, as below() searches them. The paths are
    // checked twice, against the blueprint here and against the built elements in the step,
    // because the step needs the actual elements.
    Blueprint::LocatedStep scrollRect(const pugi::xml_node& node, const Node& target) const {
        noChildren(node);
        r_.checkAttributes(node, {"content", "viewport", "vertical", "position", "enabled"});
        std::string content = r_.required(node, "content");
        below(node, target, "content", content);
        const auto viewport = FileReader::text(node, "viewport");
        if (viewport) {
            below(node, target, "viewport", *viewport);
        }
        const auto position = r_.number(node, "position");
        // The normalized position runs from 0 to 1 with both ends allowed. If it is missing, the
        // step does not touch the scroll position.
        if (position && (*position < 0.0F || *position > 1.0F)) {
            r_.badValue(node, "position", "a number from 0 to 1");
        }
        return add<ScrollRect>(node, [content = std::move(content), viewport,
                                      vertical = r_.boolean(node, "vertical").value_or(true),
                                      position, on = enabled(node)](ScrollRect& scroll) {
            // The paths start at the element that carries the scroll rect, the same starting point
            // that below() used for the blueprint. Content and viewport are set before the
            // position, so the position is applied to a scroll rect that already has them.
            Element& owner = scroll.element();
            scroll.setContent(found(owner, content));
            if (viewport) {
                scroll.setViewport(found(owner, *viewport));
            }
            scroll.setVertical(vertical);
            if (position) {
                scroll.setVerticalNormalizedPosition(*position);
            }
            applyEnabled(scroll, on);
        });
    }

    // Checks that a path of child names ("Viewport/Content") leads below the element.
    void below(const pugi::xml_node& node, const Node& target, const char* attribute,
               const std::string& path) const {
        if (resolve(target, path) == nullptr) {
            r_.fail(node, "attribute '" + std::string(attribute) + "' of <scrollRect>: '" + path +
                              "' is not a child path below '" + target.name + "'");
        }
    }

    // The element at a path the blueprint checked; a behaviour's factory could still have
    // changed the children, so it is looked up again.
    static Element* found(const Element& owner, const std::string& path) {
        // Gives back a plain pointer that is never null; the tree keeps ownership. The thrown text
        // has no file or line, as the step's prefix supplies the place.
        Element* element = owner.findPath(path);
        if (element == nullptr) {
            throw GameError("'" + path + "' is no longer below '" + owner.name() + "'");
        }
        return element;
    }

    // Reads a behaviour in one of two ways. With type checks on, the registered type must exist,
    // and it rules which settings are allowed, their kinds and which are required. With checks
    // off, the type name is noted and the settings are kept as plain strings, so files can be
    // checked without any behaviour being registered.
    Blueprint::LocatedStep behaviour(const pugi::xml_node& node, const Node& target, Kinds& kinds) {
        r_.checkAttributes(node, {"type", "enabled"});
        std::string type = r_.required(node, "type");
        const BehaviourType* declared = nullptr;
        if (context_.checkTypes) {
            declared = BehaviourRegistry::current().type(type);
            if (declared == nullptr) {
                r_.fail(node,
                        "attribute 'type' of <behaviour>: unknown behaviour type '" + type + "'");
            }
        } else {
            context_.seenTypes.insert(type);
        }
        // insert() tests and records in one go; its second result is false when the type was there
        // before.
        if (!kinds.behaviours.insert(type).second) {
            r_.fail(node, "attribute 'type' of <behaviour>: element '" + target.name + "' has a '" +
                              type + "' already");
        }
        BehaviourSettings settings =
            declared != nullptr ? declared->emptySettings() : BehaviourSettings(type, nullptr);
        for (const pugi::xml_node& child : node.children()) {
            if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                !TextUtil::trim(child.value()).empty()) {
                r_.fail(child, "unexpected text in <behaviour>");
            }
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::string_view(child.name()) != "set") {
                r_.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <behaviour>; settings are <set name=\"...\" "
                                   "value=\"...\"/>");
            }
            setting(child, type, declared, settings);
        }
        if (declared != nullptr) {
            // Runs after all `<set>` tags have been read, since a required setting may stand
            // anywhere among them. The message names the kind that is expected, and the line is
            // that of the behaviour, as there is no tag to point at.
            for (const SettingDeclaration& wanted : declared->settings()) {
                if (wanted.required && !settings.has(wanted.name)) {
                    r_.fail(node, "behaviour '" + type + "' needs the setting '" + wanted.name +
                                      "' (" + std::string(settingKindName(wanted.kind)) + ")");
                }
            }
        }
        return {r_.where(node) + "behaviour '" + type + "' cannot be attached: ",
                [type, settings = std::move(settings), on = enabled(node)](Element& element) {
                    // The step keeps the type's name and looks it up again instead of holding on
                    // to `declared`. A cached blueprint can be built long after it was read, and
                    // the registry current at that time decides; if the type is gone, the build
                    // fails here.
                    const BehaviourType* registered = BehaviourRegistry::current().type(type);
                    if (registered == nullptr) {
                        throw GameError("unknown behaviour type '" + type + "'");
                    }
                    applyEnabled(registered->create(element, settings), on);
                }};
    }

    // Checks one `<set>` and stores its value in the type the declaration asks for, so that a
    // behaviour's factory receives an int, float or bool and not text.
    void setting(const pugi::xml_node& node, const std::string& type, const BehaviourType* declared,
                 BehaviourSettings& settings) {
        r_.checkAttributes(node, {"name", "value"});
        noChildren(node);
        std::string name = r_.required(node, "name");
        // Tests for presence instead of using required(), because an empty value is legitimate,
        // for example for a text setting.
        if (!FileReader::has(node, "value")) {
            r_.fail(node, "<set> needs the attribute 'value'");
        }
        const std::string value = node.attribute("value").value();
        const std::string subject = "setting '" + name + "' of behaviour '" + type + "'";
        if (settings.has(name)) {
            r_.fail(node, subject + " is set twice");
        }
        if (declared == nullptr) {
            // Only the shape is checked: the value is kept as written.
            settings.set(std::move(name), value);
            return;
        }
        // An unknown name is answered with the names the type does take, which makes a typing
        // mistake easy to spot.
        const SettingDeclaration* wanted = declared->setting(name);
        if (wanted == nullptr) {
            std::string list;
            for (const SettingDeclaration& each : declared->settings()) {
                list += list.empty() ? "" : ", ";
                list += each.name;
            }
            r_.fail(node, "behaviour '" + type + "' has no setting '" + name + "'; " +
                              (list.empty() ? "it takes none" : "it takes " + list));
        }
        // Never returns, because fail() throws. The dereferences after the checks below depend on
        // that.
        const auto bad = [&](std::string_view expected) {
            r_.fail(node, subject + ": '" + value + "' is not " + std::string(expected));
        };
        switch (wanted->kind) {
            case SettingKind::Text:
                settings.set(std::move(name), value);
                return;
            case SettingKind::Integer: {
                const auto parsed = TextUtil::parseInt32(value);
                if (!parsed) {
                    bad("an integer");
                }
                settings.set(std::move(name), static_cast<int>(*parsed));
                return;
            }
            case SettingKind::Number: {
                const auto parsed = FileReader::parseFloat(value);
                if (!parsed) {
                    bad("a number");
                }
                settings.set(std::move(name), *parsed);
                return;
            }
            case SettingKind::Boolean:
                if (value != "true" && value != "false") {
                    bad("true or false");
                }
                settings.set(std::move(name), value == "true");
                return;
            case SettingKind::Element: {
                const auto steps = TextUtil::split(value, '/');
                // Rejects paths that are malformed in themselves, such as "Panel//Button". Whether
                // the path leads to an element cannot be known yet, so that question is queued
                // below.
                if (value.empty() || std::any_of(steps.begin(), steps.end(),
                                                 [](std::string_view s) { return s.empty(); })) {
                    bad("a path of element names \"Panel/Button\"");
                }
                // The path counts from the file's outermost element and not from the one with the
                // behaviour, hence front(). `name` has to be copied here before the next line
                // moves it away.
                pendingPaths_.push_back({r_.where(node), path_.front(), value, name, type});
                // Stores how many levels the behaviour's element lies below the file's root, so
                // the root can be found again from that element. With Screen, Panel and Button
                // nested, a behaviour on Button has three entries in path_ and stores 2; one on
                // Screen itself stores 0.
                settings.set(std::move(name), ElementPathSetting{path_.size() - 1, value});
                return;
            }
        }
    }

    const FileReader& r_;
    ReadContext& context_;
    std::vector<Blueprint::Source>& sources_;
    // The elements being read, the file's root first.
    std::vector<const Node*> path_;
    // Collected over all roots of the file and worked off by checkSettingPaths().
    std::vector<PendingPath> pendingPaths_;
};

// Checks the outer shape of the whole file first, then compiles its single element. The reader is
// local: the returned blueprint keeps no tie to the XML. The file itself is not entered in the
// blueprint's template list, as only templateBlueprint() knows its resource path.
std::shared_ptr<Blueprint> readTemplateFile(std::string_view file, std::string_view xml,
                                            ReadContext& context) {
    const FileReader reader(file, xml);
    const pugi::xml_node root = reader.root("template");
    reader.checkAttributes(root, {});
    pugi::xml_node single;
    for (const pugi::xml_node& child : root.children()) {
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !TextUtil::trim(child.value()).empty()) {
            reader.fail(child, "unexpected text in <template>");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) != "element") {
            reader.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <template>; a template holds one <element>");
        }
        if (single) {
            reader.fail(child, "a template holds one <element>; this is a second one");
        }
        single = child;
    }
    if (!single) {
        reader.fail(root, "a template holds one <element>; this one is empty");
    }
    auto blueprint = std::make_shared<Blueprint>();
    Compiler compiler(reader, context, blueprint->templates);
    blueprint->roots.push_back(compiler.element(single));
    compiler.checkSettingPaths();
    return blueprint;
}

// Finds the blueprint of a template by resource path, from the cache if possible. The steps go in
// this order: refuse a cycle, load the file, try the cache, read, store.
std::shared_ptr<const Blueprint> templateBlueprint(const FileReader* includer,
                                                   const pugi::xml_node* includeNode,
                                                   std::string_view resourcePath,
                                                   ReadContext& context) {
    const std::string path(resourcePath);
    // Inside a layout file the error names the attribute; called from code, the template.
    const std::string subject = includer != nullptr
                                    ? "attribute 'template' of <instance>: '" + path + "'"
                                    : "Template '" + path + "'";
    // Ends in a throw on both branches, so after the loading below has failed, control does not go
    // on with a null `file`.
    const auto fail = [&](const std::string& message, std::exception_ptr cause) {
        if (includer != nullptr) {
            includer->fail(*includeNode, subject + message, std::move(cause));
        }
        throw GameError(subject + message, std::move(cause));
    };
    // Only templates still being read are in the chain, so using one template twice side by side
    // is fine. If A includes B and B includes A, the chain is A, B when A comes up again and
    // fails. Case is ignored, so "Menu" and "menu" are the same template. A file given to
    // readTemplate() as text is not in the chain, so including itself is caught one level later.
    for (const std::string& outer : context.chain) {
        if (TextUtil::equalsIgnoreCase(outer, path)) {
            fail(" includes itself", nullptr);
        }
    }
    const TemplateFile* file = nullptr;
    try {
        // Only the loading is wrapped in the try. Errors inside the template's content come from
        // the read further down and pass through with that template's own file and line. `file`
        // must stay valid through that nested read, because its text is used again afterwards.
        file = &Resources::current().templateFile(path);
    } catch (const std::exception& error) {
        fail(std::string(" cannot be loaded: ") + error.what(), std::current_exception());
    }
    TemplateCache& cache = TemplateCache::current();
    // A blueprint read with type checks off holds unconverted settings and unverified type names.
    // It must not enter the cache, where a later build would pick it up, so both the lookup here
    // and the store below depend on this flag.
    if (context.checkTypes) {
        if (auto kept = cache.find(file->file, file->xml)) {
            return kept;
        }
    }
    // The path is in the chain just while its file is read. If the read throws, the pop is
    // skipped, but the error ends the whole read, and the context goes with it.
    context.chain.push_back(path);
    std::shared_ptr<Blueprint> read = readTemplateFile(file->file, file->xml, context);
    context.chain.pop_back();
    // Added after the nested templates, and before the blueprint is stored, so a cached blueprint
    // always carries its complete list.
    read->templates.push_back({path, file->xml});
    if (context.checkTypes) {
        cache.store(file->file, file->xml, read);
    }
    return read;
}

// Reads a scene with any number of roots, which may be elements or instances. An empty
// `expectedName` switches off the comparison with the file name.
std::shared_ptr<const Blueprint> readSceneFile(std::string_view file, std::string_view xml,
                                               std::string_view expectedName,
                                               ReadContext& context) {
    const FileReader reader(file, xml);
    const pugi::xml_node root = reader.root("scene");
    reader.checkAttributes(root, {"name"});
    auto blueprint = std::make_shared<Blueprint>();
    blueprint->sceneName = reader.required(root, "name");
    if (!expectedName.empty() && blueprint->sceneName != expectedName) {
        reader.fail(root, "attribute 'name' of <scene>: '" + blueprint->sceneName +
                              "' differs from the scene's file name '" + std::string(expectedName) +
                              "'");
    }
    // One compiler serves all roots. path_ is empty again after each of them, so depth counts
    // anew, and paths in settings start at the root they stand in, not at a neighbouring one.
    Compiler compiler(reader, context, blueprint->templates);
    for (const pugi::xml_node& child : root.children()) {
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !TextUtil::trim(child.value()).empty()) {
            reader.fail(child, "unexpected text in <scene>");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = child.name();
        if (kind == "element") {
            blueprint->roots.push_back(compiler.element(child));
        } else if (kind == "instance") {
            blueprint->roots.push_back(compiler.instance(child));
        } else {
            reader.fail(child, "unknown element <" + std::string(kind) +
                                   "> in <scene>; a scene holds <element> and <instance>");
        }
    }
    // Once for the whole file, after the last root, when every node a setting may name exists.
    compiler.checkSettingPaths();
    return blueprint;
}

// The list is empty when types were checked against the registry, since names are noted only when
// that check is off.
LayoutLoader::Check checkResult(const ReadContext& context) {
    return {std::vector<std::string>(context.seenTypes.begin(), context.seenTypes.end())};
}

}  // namespace

// Reads everything before building anything, so a mistake anywhere in the file means no element is
// created. The scene's own blueprint is dropped on return, while the templates it uses go through
// the cache. The caller owns the roots, which come in file order.
LayoutLoader::SceneLayout LayoutLoader::readScene(std::string_view file, std::string_view xml,
                                                  std::string_view expectedName) {
    ReadContext context;
    const auto blueprint = readSceneFile(file, xml, expectedName, context);
    SceneLayout result;
    result.name = blueprint->sceneName;
    for (const auto& root : blueprint->roots) {
        result.roots.push_back(LayoutBlueprint::build(*root));
    }
    return result;
}

// Works on text that is passed in, so the outer template is neither looked up in the cache nor
// stored there; templates it includes are. The temporary blueprint lives until the end of the full
// expression, that is, until build() has returned.
std::unique_ptr<Element> LayoutLoader::readTemplate(std::string_view file, std::string_view xml) {
    ReadContext context;
    return LayoutBlueprint::build(*readTemplateFile(file, xml, context)->roots.front());
}

// The two null arguments mark a request from code, so a failure to find the template begins with
// "Template '...'" and not with a place in a layout file.
std::unique_ptr<Element> LayoutLoader::instantiate(std::string_view resourcePath) {
    ReadContext context;
    return LayoutBlueprint::build(
        *templateBlueprint(nullptr, nullptr, resourcePath, context)->roots.front());
}

// Reads like readScene() but builds nothing: the result of the read is dropped, and the first
// mistake is thrown as an error. TypeCheck::Registered demands known behaviour types; otherwise
// the types are gathered and returned for the caller to judge.
LayoutLoader::Check LayoutLoader::checkScene(std::string_view file, std::string_view xml,
                                             std::string_view expectedName, TypeCheck types) {
    ReadContext context;
    context.checkTypes = types == TypeCheck::Registered;
    (void)readSceneFile(file, xml, expectedName, context);
    return checkResult(context);
}

// Takes the same route as instantiate(), up to the build. With registered types a cached blueprint
// answers without another read, as it passed the checks when it was stored. Without them the
// template and those it includes are read afresh, which is also what makes the list of seen types
// complete.
LayoutLoader::Check LayoutLoader::checkTemplate(std::string_view resourcePath, TypeCheck types) {
    ReadContext context;
    context.checkTypes = types == TypeCheck::Registered;
    (void)templateBlueprint(nullptr, nullptr, resourcePath, context);
    return checkResult(context);
}

}  // namespace inkvale
