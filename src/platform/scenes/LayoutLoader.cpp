#include "platform/scenes/LayoutLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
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

namespace inkvale {
namespace {

using Names = std::initializer_list<std::string_view>;

constexpr std::string_view kAlignmentNames[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                "middleLeft", "middleCenter", "middleRight",
                                                "lowerLeft",  "lowerCenter",  "lowerRight"};

// The templates being read, outermost first, so a template that includes itself is caught
// instead of recursing until the stack runs out.
using TemplateChain = std::vector<std::string>;

// One layout file being read: knows the file's name and where its lines start.
class FileReader {
public:
    FileReader(std::string_view file, std::string_view xml, TemplateChain& chain)
        : file_(file), chain_(chain) {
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

    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message,
                           std::exception_ptr cause = nullptr) const {
        throw GameError(where(node) + message, std::move(cause));
    }

    [[nodiscard]] std::string where(const pugi::xml_node& node) const {
        return file_ + ":" + std::to_string(lineAt(node.offset_debug())) + ": ";
    }

    // The root element of the document; fails unless it is `<expected>`.
    pugi::xml_node root(std::string_view expected) const {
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
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
                fail(node,
                     "unknown attribute '" + std::string(name) + "' on <" + node.name() + ">");
            }
        }
    }

    [[nodiscard]] static bool has(const pugi::xml_node& node, const char* name) {
        return static_cast<bool>(node.attribute(name));
    }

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

    [[nodiscard]] static std::optional<std::string> text(const pugi::xml_node& node,
                                                         const char* name) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            return std::nullopt;
        }
        return std::string(attribute.value());
    }

    [[noreturn]] void badValue(const pugi::xml_node& node, const char* name,
                               std::string_view expected) const {
        fail(node, "attribute '" + std::string(name) + "' of <" + node.name() + ">: '" +
                       node.attribute(name).value() + "' is not " + std::string(expected));
    }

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
        const auto value = text(node, name);
        if (!value) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i] == *value) {
                return i;
            }
        }
        std::string list;
        for (const std::string_view choice : choices) {
            list += list.empty() ? "" : ", ";
            list += choice;
        }
        badValue(node, name, "one of " + list);
    }

    std::optional<Alignment> alignment(const pugi::xml_node& node, const char* name) const {
        const auto value = text(node, name);
        if (value && *value == "center") {
            return Alignment::MiddleCenter;
        }
        const auto index = keyword(node, name, kAlignmentNames);
        if (!index) {
            return std::nullopt;
        }
        return static_cast<Alignment>(*index);
    }

    TemplateChain& chain() const { return chain_; }

private:
    [[nodiscard]] std::size_t lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) {
            return 1;
        }
        const auto position = static_cast<std::size_t>(offset);
        const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
        return static_cast<std::size_t>(next - lineStarts_.begin());
    }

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

    std::string file_;
    std::vector<std::size_t> lineStarts_;
    pugi::xml_document document_;
    TemplateChain& chain_;
};

std::unique_ptr<Element> instantiateTemplate(const FileReader* includer,
                                             const pugi::xml_node* includeNode,
                                             std::string_view resourcePath, TemplateChain& chain);

// Builds elements from the nodes of one file.
class TreeBuilder {
public:
    explicit TreeBuilder(const FileReader& reader) : r_(reader) {}

    std::unique_ptr<Element> element(const pugi::xml_node& node) {
        r_.checkAttributes(node, {"name", "active", "layer"});
        auto result = std::make_unique<Element>(elementName(node));
        if (const auto layer = FileReader::text(node, "layer")) {
            if (TextUtil::trim(*layer).empty()) {
                r_.badValue(node, "layer", "a layer name");
            }
            result->setLayer(*layer);
        }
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
                rect(child, result->editRectTransform());
            } else if (kind == "element") {
                result->adoptChild(element(child));
            } else if (kind == "instance") {
                result->adoptChild(instance(child));
            } else if (kind == "scrollRect") {
                // Its content is looked up once the children below it exist.
                scrollRects.push_back(child);
            } else {
                component(child, *result);
            }
        }
        for (const pugi::xml_node& child : scrollRects) {
            scrollRect(child, *result);
        }
        // Activity last, so nothing built above sees a half-made state change.
        if (const auto active = r_.boolean(node, "active")) {
            result->setActive(*active);
        }
        return result;
    }

    std::unique_ptr<Element> instance(const pugi::xml_node& node) {
        r_.checkAttributes(node, {"template", "name", "active"});
        const std::string path = r_.required(node, "template");
        std::optional<std::string> name;
        if (FileReader::has(node, "name")) {
            name = elementName(node);
        }
        const auto active = r_.boolean(node, "active");
        auto result = instantiateTemplate(&r_, &node, path, r_.chain());
        if (name) {
            result->setName(*name);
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
            rect(child, result->editRectTransform());
        }
        if (active) {
            result->setActive(*active);
        }
        return result;
    }

private:
    std::string elementName(const pugi::xml_node& node) const {
        std::string name = r_.required(node, "name");
        if (name.find('/') != std::string::npos) {
            r_.badValue(node, "name", "a name without '/' (paths use '/' between names)");
        }
        return name;
    }

    void rect(const pugi::xml_node& node, RectTransform& transform) const {
        r_.checkAttributes(node, {"anchorMin", "anchorMax", "anchor", "offsetMin", "offsetMax",
                                  "pivot", "scale", "rotation", "stretch", "position", "size"});
        conflict(node, "anchor", {"anchorMin", "anchorMax", "stretch"});
        conflict(node, "stretch",
                 {"anchorMin", "anchorMax", "offsetMin", "offsetMax", "position", "size"});
        conflict(node, "position", {"offsetMin", "offsetMax"});
        conflict(node, "size", {"offsetMin", "offsetMax"});
        if (r_.boolean(node, "stretch").value_or(false)) {
            transform.setStretch();
        }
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
            if (node.attribute(std::string(other).c_str())) {
                r_.fail(node, "attribute '" + std::string(name) +
                                  "' of <rect> cannot be combined with '" + std::string(other) +
                                  "'");
            }
        }
    }

    // Adds T, naming the file and line when the element refuses it (a second one).
    template <class T>
    T& add(const pugi::xml_node& node, Element& element) const {
        try {
            return element.add<T>();
        } catch (const GameError& error) {
            r_.fail(node, "<" + std::string(node.name()) + "> cannot be added: " + error.what(),
                    std::current_exception());
        }
    }

    void enabled(const pugi::xml_node& node, Component& component,
                 const char* name = "enabled") const {
        if (const auto value = r_.boolean(node, name)) {
            component.setEnabled(*value);
        }
    }

    void noChildren(const pugi::xml_node& node) const {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) {
                r_.fail(child, "unknown element <" + std::string(child.name()) + "> in <" +
                                   node.name() + ">");
            }
            if (child.type() == pugi::node_pcdata && !TextUtil::trim(child.value()).empty()) {
                r_.fail(child, "unexpected text in <" + std::string(node.name()) + ">");
            }
        }
    }

    void component(const pugi::xml_node& node, Element& element) const {
        const std::string_view kind = node.name();
        if (kind == "text") {
            text(node, element);
            return;
        }
        if (kind == "animator") {
            animator(node, element);
            return;
        }
        noChildren(node);
        if (kind == "image") {
            r_.checkAttributes(node, {"sprite", "color", "sliced", "raycastTarget", "enabled"});
            auto& image = add<Image>(node, element);
            image.sprite = FileReader::text(node, "sprite").value_or("");
            image.color = r_.color(node, "color").value_or(image.color);
            image.sliced = r_.boolean(node, "sliced").value_or(image.sliced);
            image.raycastTarget = r_.boolean(node, "raycastTarget").value_or(image.raycastTarget);
            enabled(node, image);
        } else if (kind == "button") {
            r_.checkAttributes(node, {"interactable", "enabled"});
            auto& button = add<Button>(node, element);
            button.interactable = r_.boolean(node, "interactable").value_or(true);
            enabled(node, button);
        } else if (kind == "verticalLayout" || kind == "horizontalLayout") {
            r_.checkAttributes(node, {"padding", "spacing", "align", "controlWidth",
                                      "controlHeight", "expandWidth", "expandHeight", "enabled"});
            HorizontalOrVerticalLayoutGroup& group =
                kind == "verticalLayout" ? static_cast<HorizontalOrVerticalLayoutGroup&>(
                                               add<VerticalLayoutGroup>(node, element))
                                         : add<HorizontalLayoutGroup>(node, element);
            layoutGroup(node, group);
            group.setSpacing(r_.number(node, "spacing").value_or(group.spacing()));
            group.setChildControlSize(
                r_.boolean(node, "controlWidth").value_or(group.childControlWidth()),
                r_.boolean(node, "controlHeight").value_or(group.childControlHeight()));
            group.setChildForceExpand(
                r_.boolean(node, "expandWidth").value_or(group.childForceExpandWidth()),
                r_.boolean(node, "expandHeight").value_or(group.childForceExpandHeight()));
            enabled(node, group);
        } else if (kind == "gridLayout") {
            r_.checkAttributes(node,
                               {"columns", "cellSize", "spacing", "padding", "align", "enabled"});
            auto& grid = add<GridLayoutGroup>(node, element);
            layoutGroup(node, grid);
            if (const auto columns = r_.integer(node, "columns")) {
                if (*columns < 1) {
                    r_.badValue(node, "columns", "a column count of at least 1");
                }
                grid.setColumnCount(*columns);
            }
            grid.setCellSize(r_.pair(node, "cellSize").value_or(grid.cellSize()));
            grid.setSpacing(r_.pair(node, "spacing").value_or(grid.spacing()));
            enabled(node, grid);
        } else if (kind == "layoutElement") {
            r_.checkAttributes(node,
                               {"minWidth", "minHeight", "preferredWidth", "preferredHeight",
                                "flexibleWidth", "flexibleHeight", "ignoreLayout", "enabled"});
            auto& layout = add<LayoutElement>(node, element);
            layout.setMinWidth(r_.number(node, "minWidth"));
            layout.setMinHeight(r_.number(node, "minHeight"));
            layout.setPreferredWidth(r_.number(node, "preferredWidth"));
            layout.setPreferredHeight(r_.number(node, "preferredHeight"));
            layout.setFlexibleWidth(r_.number(node, "flexibleWidth"));
            layout.setFlexibleHeight(r_.number(node, "flexibleHeight"));
            layout.setIgnoreLayout(r_.boolean(node, "ignoreLayout").value_or(false));
            enabled(node, layout);
        } else if (kind == "contentSizeFitter") {
            r_.checkAttributes(node, {"horizontal", "vertical", "enabled"});
            static constexpr std::string_view kModes[] = {"unconstrained", "min", "preferred"};
            auto& fitter = add<ContentSizeFitter>(node, element);
            fitter.setHorizontalFit(static_cast<ContentSizeFitter::FitMode>(
                r_.keyword(node, "horizontal", kModes).value_or(0)));
            fitter.setVerticalFit(static_cast<ContentSizeFitter::FitMode>(
                r_.keyword(node, "vertical", kModes).value_or(0)));
            enabled(node, fitter);
        } else if (kind == "inputField") {
            r_.checkAttributes(node, {"text", "placeholder", "interactable", "enabled"});
            auto& field = add<InputField>(node, element);
            field.text = FileReader::text(node, "text").value_or("");
            field.placeholder = FileReader::text(node, "placeholder").value_or("");
            field.interactable = r_.boolean(node, "interactable").value_or(true);
            enabled(node, field);
        } else if (kind == "slider") {
            r_.checkAttributes(node, {"min", "max", "value", "enabled"});
            auto& slider = add<Slider>(node, element);
            const float min = r_.number(node, "min").value_or(0.0F);
            const float max = r_.number(node, "max").value_or(1.0F);
            if (min > max) {
                r_.fail(node, "attribute 'min' of <slider>: '" +
                                  std::string(node.attribute("min").value()) + "' is above 'max'");
            }
            slider.setRange(min, max);
            slider.setValue(r_.number(node, "value").value_or(min));
            enabled(node, slider);
        } else if (kind == "toggle") {
            r_.checkAttributes(node, {"isOn", "interactable", "enabled"});
            auto& toggle = add<Toggle>(node, element);
            toggle.setIsOn(r_.boolean(node, "isOn").value_or(false));
            toggle.interactable = r_.boolean(node, "interactable").value_or(true);
            enabled(node, toggle);
        } else if (kind == "canvasGroup") {
            r_.checkAttributes(
                node, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups", "enabled"});
            auto& group = add<CanvasGroup>(node, element);
            if (const auto alpha = r_.number(node, "alpha")) {
                if (*alpha < 0.0F || *alpha > 1.0F) {
                    r_.badValue(node, "alpha", "a number from 0 to 1");
                }
                group.setAlpha(*alpha);
            }
            group.interactable = r_.boolean(node, "interactable").value_or(true);
            group.blocksRaycasts = r_.boolean(node, "blocksRaycasts").value_or(true);
            group.ignoreParentGroups = r_.boolean(node, "ignoreParentGroups").value_or(false);
            enabled(node, group);
        } else if (kind == "canvas") {
            r_.checkAttributes(node, {"referenceResolution", "enabled"});
            auto& canvas = add<Canvas>(node, element);
            if (const auto resolution = r_.pair(node, "referenceResolution")) {
                if (resolution->x <= 0.0F || resolution->y <= 0.0F) {
                    r_.badValue(node, "referenceResolution", "two positive numbers");
                }
                canvas.setReferenceResolution(*resolution);
            }
            enabled(node, canvas);
        } else if (kind == "camera") {
            r_.checkAttributes(node, {"active", "layers"});
            auto& camera = add<Camera>(node, element);
            if (const auto layers = FileReader::text(node, "layers")) {
                camera.removeLayer("UI");
                for (const std::string_view layer : TextUtil::split(*layers, ',')) {
                    const std::string_view name = TextUtil::trim(layer);
                    if (name.empty()) {
                        r_.badValue(node, "layers", "a list of layer names \"UI,MessageLayer\"");
                    }
                    camera.addLayer(std::string(name));
                }
            }
            enabled(node, camera, "active");
        } else if (kind == "particles") {
            r_.checkAttributes(node, {"playOnAwake", "enabled"});
            auto& particles = add<ParticleEmitter>(node, element);
            particles.playOnAwake = r_.boolean(node, "playOnAwake").value_or(true);
            if (particles.playOnAwake) {
                particles.play();
            }
            enabled(node, particles);
        } else if (kind == "behaviour") {
            r_.checkAttributes(node, {"type", "enabled"});
            const std::string type = r_.required(node, "type");
            const BehaviourRegistry& registry = BehaviourRegistry::current();
            if (!registry.contains(type)) {
                r_.fail(node,
                        "attribute 'type' of <behaviour>: unknown behaviour type '" + type + "'");
            }
            Behaviour* behaviour = nullptr;
            try {
                behaviour = &registry.create(type, element);
            } catch (const std::exception& error) {
                r_.fail(node, "behaviour '" + type + "' cannot be attached: " + error.what(),
                        std::current_exception());
            }
            enabled(node, *behaviour);
        } else {
            r_.fail(node, "unknown element <" + std::string(kind) + "> in <element>");
        }
    }

    void layoutGroup(const pugi::xml_node& node, LayoutGroup& group) const {
        if (const auto value = r_.padding(node, "padding")) {
            group.setPadding(*value);
        }
        if (const auto value = r_.alignment(node, "align")) {
            group.setChildAlignment(*value);
        }
    }

    void text(const pugi::xml_node& node, Element& element) const {
        r_.checkAttributes(node, {"font", "size", "bestFit", "bestFitMax", "color", "align", "bold",
                                  "pageMode", "raycastTarget", "enabled"});
        std::string body;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                body += child.value();
            } else if (child.type() == pugi::node_element) {
                r_.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <text>; write rich-text tags as &lt;b&gt; or inside "
                                   "<![CDATA[...]]>");
            }
        }
        static constexpr std::string_view kFonts[] = {"serif", "sans"};
        auto& label = add<Text>(node, element);
        label.text = std::string(TextUtil::trim(body));
        if (const auto font = r_.keyword(node, "font", kFonts)) {
            label.font = *font == 0 ? Text::FontFamily::Serif : Text::FontFamily::Sans;
        }
        label.fontSize = positive(node, "size").value_or(label.fontSize);
        if (const auto max = positive(node, "bestFitMax")) {
            label.bestFitMaxSize = *max;
            // A maximum means best fit unless the file switches it off.
            label.bestFit = true;
        } else {
            label.bestFitMaxSize = label.fontSize;
        }
        label.bestFit = r_.boolean(node, "bestFit").value_or(label.bestFit);
        label.color = r_.color(node, "color").value_or(label.color);
        label.alignment = r_.alignment(node, "align").value_or(label.alignment);
        label.bold = r_.boolean(node, "bold").value_or(false);
        label.pageMode = r_.boolean(node, "pageMode").value_or(false);
        label.raycastTarget = r_.boolean(node, "raycastTarget").value_or(label.raycastTarget);
        enabled(node, label);
    }

    std::optional<int> positive(const pugi::xml_node& node, const char* name) const {
        const auto value = r_.integer(node, name);
        if (value && *value < 1) {
            r_.badValue(node, name, "a positive integer");
        }
        return value;
    }

    void animator(const pugi::xml_node& node, Element& element) const {
        r_.checkAttributes(node, {"enabled"});
        auto& animator = add<Animator>(node, element);
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_pcdata && !TextUtil::trim(child.value()).empty()) {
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
            if (animator.hasParameter(name)) {
                r_.fail(child, "attribute 'name' of <param>: the parameter '" + name +
                                   "' is declared twice");
            }
            animator.addParameter(std::move(name), r_.required(child, "transition"),
                                  r_.boolean(child, "value").value_or(false));
        }
        enabled(node, animator);
    }

    void scrollRect(const pugi::xml_node& node, Element& element) const {
        noChildren(node);
        r_.checkAttributes(node, {"content", "viewport", "vertical", "position", "enabled"});
        auto& scroll = add<ScrollRect>(node, element);
        scroll.setContent(below(node, element, "content", r_.required(node, "content")));
        if (const auto viewport = FileReader::text(node, "viewport")) {
            scroll.setViewport(below(node, element, "viewport", *viewport));
        }
        scroll.setVertical(r_.boolean(node, "vertical").value_or(true));
        if (const auto position = r_.number(node, "position")) {
            if (*position < 0.0F || *position > 1.0F) {
                r_.badValue(node, "position", "a number from 0 to 1");
            }
            scroll.setVerticalNormalizedPosition(*position);
        }
        enabled(node, scroll);
    }

    // An element below `element` by a path of child names ("Viewport/Content").
    Element* below(const pugi::xml_node& node, const Element& element, const char* attribute,
                   const std::string& path) const {
        Element* found = element.findPath(path);
        if (found == nullptr) {
            r_.fail(node, "attribute '" + std::string(attribute) + "' of <scrollRect>: '" + path +
                              "' is not a child path below '" + element.name() + "'");
        }
        return found;
    }

    const FileReader& r_;
};

std::unique_ptr<Element> readTemplateFile(std::string_view file, std::string_view xml,
                                          TemplateChain& chain) {
    const FileReader reader(file, xml, chain);
    const pugi::xml_node root = reader.root("template");
    reader.checkAttributes(root, {});
    pugi::xml_node single;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() == pugi::node_pcdata && !TextUtil::trim(child.value()).empty()) {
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
    TreeBuilder builder(reader);
    return builder.element(single);
}

std::unique_ptr<Element> instantiateTemplate(const FileReader* includer,
                                             const pugi::xml_node* includeNode,
                                             std::string_view resourcePath, TemplateChain& chain) {
    const std::string path(resourcePath);
    // Inside a layout file the error names the attribute; called from code, the template.
    const std::string subject = includer != nullptr
                                    ? "attribute 'template' of <instance>: '" + path + "'"
                                    : "Template '" + path + "'";
    const auto fail = [&](const std::string& message, std::exception_ptr cause) {
        if (includer != nullptr) {
            includer->fail(*includeNode, subject + message, std::move(cause));
        }
        throw GameError(subject + message, std::move(cause));
    };
    for (const std::string& outer : chain) {
        if (TextUtil::equalsIgnoreCase(outer, path)) {
            fail(" includes itself", nullptr);
        }
    }
    const TemplateFile* file = nullptr;
    try {
        file = &Resources::current().templateFile(path);
    } catch (const std::exception& error) {
        fail(std::string(" cannot be loaded: ") + error.what(), std::current_exception());
    }
    chain.push_back(path);
    auto result = readTemplateFile(file->file, file->xml, chain);
    chain.pop_back();
    return result;
}

}  // namespace

LayoutLoader::SceneLayout LayoutLoader::readScene(std::string_view file, std::string_view xml,
                                                  std::string_view expectedName) {
    TemplateChain chain;
    const FileReader reader(file, xml, chain);
    const pugi::xml_node root = reader.root("scene");
    reader.checkAttributes(root, {"name"});
    SceneLayout result;
    result.name = reader.required(root, "name");
    if (!expectedName.empty() && result.name != expectedName) {
        reader.fail(root, "attribute 'name' of <scene>: '" + result.name +
                              "' differs from the scene's file name '" + std::string(expectedName) +
                              "'");
    }
    TreeBuilder builder(reader);
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() == pugi::node_pcdata && !TextUtil::trim(child.value()).empty()) {
            reader.fail(child, "unexpected text in <scene>");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = child.name();
        if (kind == "element") {
            result.roots.push_back(builder.element(child));
        } else if (kind == "instance") {
            result.roots.push_back(builder.instance(child));
        } else {
            reader.fail(child, "unknown element <" + std::string(kind) +
                                   "> in <scene>; a scene holds <element> and <instance>");
        }
    }
    return result;
}

std::unique_ptr<Element> LayoutLoader::readTemplate(std::string_view file, std::string_view xml) {
    TemplateChain chain;
    return readTemplateFile(file, xml, chain);
}

std::unique_ptr<Element> LayoutLoader::instantiate(std::string_view resourcePath) {
    TemplateChain chain;
    return instantiateTemplate(nullptr, nullptr, resourcePath, chain);
}

}  // namespace inkvale
