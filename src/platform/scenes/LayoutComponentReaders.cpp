/*
 * Turns component elements of a layout file into steps that add the component to an element under
 * construction. A reader parses and checks its attributes when it is called, so a bad value fails
 * with its line before anything is built. The lambda given to add holds the parsed values by value
 * and copies them into a component whenever a build runs it. In each lambda applyEnabled comes
 * last, after the other fields are set. Apart from text and animator, the readers refuse child
 * content.
 */
#include "platform/scenes/LayoutComponentReaders.h"

#include <algorithm>
#include <cstddef>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Camera.h"
#include "platform/elements/Canvas.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/scenes/LayoutAttributes.h"
#include "platform/scenes/LayoutXmlReader.h"

namespace inkvale {
namespace {

using Step = LayoutComponentReaders::Step;

constexpr std::string_view PARAM_ATTRIBUTES[] = {"name", "transition", "value"};
// The order matters: text maps index 0 to Serif and the other one to Sans.
constexpr std::string_view FONT_NAMES[] = {"serif", "sans"};

// The text without the white space at its ends, leaving alone the part from `keepBegin` to
// `keepEnd` (npos: nothing to keep).
std::string trimOutside(std::string_view text, std::size_t keepBegin, std::size_t keepEnd) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    // Leading space is trimmed up to the kept part at most. Take three blanks, a CDATA part of a
    // tab and "Once", then a newline: keepBegin is 3, keepEnd 8 and the size 9. begin stops at 3
    // and end at 8, so the tab survives. With npos the limit is the text's size.
    const std::size_t leadLimit = std::min(keepBegin, text.size());
    while (begin < leadLimit && isSpace(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    // With nothing to keep, the end may move back as far as begin. Text that is all white space
    // has begin at its size already, so the result is empty.
    const std::size_t trailLimit = keepBegin == std::string::npos ? begin : keepEnd;
    // The larger of the two limits keeps end from passing begin, which would make the length below
    // wrap around.
    while (end > std::max(begin, trailLimit) && isSpace(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// Checks that a path of child names ("Viewport/Content") leads below the element.
void checkBelow(const LayoutAttributes& attributes, const pugi::xml_node& node,
                const LayoutBlueprint::Node& target, const char* attribute,
                const std::string& path) {
    // The target's children must have been read into the node before this is called, or a correct
    // path would be reported as wrong.
    if (LayoutBlueprint::descendant(target, path) == nullptr) {
        attributes.reader().fail(node, "attribute '" + std::string(attribute) +
                                           "' of <scrollRect>: '" + path +
                                           "' is not a child path below '" + target.name + "'");
    }
}

// The element at a path the blueprint checked; a behaviour's factory could still have
// changed the children, so it is looked up again.
Element* found(const Element& owner, const std::string& path) {
    Element* element = owner.findPath(path);
    // The message gives no file or line: the step runs without the XML, and the blueprint's build
    // adds the failure prefix.
    if (element == nullptr) {
        throw GameError("'" + path + "' is no longer below '" + owner.name() + "'");
    }
    return element;
}

}  // namespace

Step LayoutComponentReaders::image(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    // A default-made Image supplies the fallbacks, so leaving out an attribute gives the same
    // result as the component's own default.
    const Image defaults;
    // The capture initialisers run now, while the file is read, not when the step runs. That is
    // why a malformed colour is reported with its line.
    return add<Image>(a, node,
                      [sprite = LayoutAttributes::text(node, "sprite").value_or(""),
                       color = a.color(node, "color").value_or(defaults.color),
                       sliced = a.boolean(node, "sliced").value_or(defaults.sliced),
                       raycast = a.boolean(node, "raycastTarget").value_or(defaults.raycastTarget),
                       on = enabled(a, node)](Image& image) {
                          image.sprite = sprite;
                          image.color = color;
                          image.sliced = sliced;
                          image.raycastTarget = raycast;
                          applyEnabled(image, on);
                      });
}

// Joins the text and CDATA children into one string, then reads the font and size attributes, some
// of which depend on others.
Step LayoutComponentReaders::text(const LayoutAttributes& a, const pugi::xml_node& node) {
    std::string body;
    // The white space around the text is layout indentation, but what a CDATA section
    // holds is kept as written (a story's first paragraph starts with its tab indent).
    std::size_t cdataBegin = std::string::npos;
    std::size_t cdataEnd = 0;
    // Text may arrive in several nodes, for instance around a CDATA section, and is joined in file
    // order. Node kinds not named below, such as comments, add nothing.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_cdata) {
            // min keeps the start of the first section, while the end below moves on to the last
            // one. Plain text between two CDATA sections is therefore kept as written too. For the
            // first section cdataBegin is npos, so the current length wins.
            cdataBegin = std::min(cdataBegin, body.size());
            body += child.value();
            cdataEnd = body.size();
        } else if (child.type() == pugi::node_pcdata) {
            body += child.value();
        } else if (child.type() == pugi::node_element) {
            a.reader().fail(child, "unknown element <" + std::string(child.name()) +
                                       "> in <text>; write rich-text tags as &lt;b&gt; or inside "
                                       "<![CDATA[...]]>");
        }
    }
    // The label is made here once, checked, and copied field by field into each build.
    const Text defaults;
    Text::FontFamily font = defaults.font;
    if (const auto index = a.keyword(node, "font", FONT_NAMES)) {
        font = *index == 0 ? Text::FontFamily::Serif : Text::FontFamily::Sans;
    }
    // The size is read first because it is also the best-fit maximum when the file gives none.
    const int size = a.positive(node, "size").value_or(defaults.fontSize);
    bool bestFit = defaults.bestFit;
    int bestFitMax = size;
    if (const auto max = a.positive(node, "bestFitMax")) {
        bestFitMax = *max;
        // A maximum means best fit unless the file switches it off.
        bestFit = true;
    }
    // An explicit bestFit has the last word. With size 30, bestFitMax="40" alone gives best fit up
    // to 40, bestFit="true" alone gives best fit up to 30, and bestFitMax="40" with
    // bestFit="false" turns it off though 40 is still stored.
    bestFit = a.boolean(node, "bestFit").value_or(bestFit);
    return add<Text>(a, node,
                     [body = trimOutside(body, cdataBegin, cdataEnd), font, size, bestFit,
                      bestFitMax, color = a.color(node, "color").value_or(defaults.color),
                      align = a.alignment(node, "align").value_or(defaults.alignment),
                      bold = a.boolean(node, "bold").value_or(false),
                      pageMode = a.boolean(node, "pageMode").value_or(false),
                      raycast = a.boolean(node, "raycastTarget").value_or(defaults.raycastTarget),
                      on = enabled(a, node)](Text& label) {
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

Step LayoutComponentReaders::button(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    // A button can be used unless the file says otherwise.
    return add<Button>(a, node,
                       [interactable = a.boolean(node, "interactable").value_or(true),
                        on = enabled(a, node)](Button& button) {
                           button.interactable = interactable;
                           applyEnabled(button, on);
                       });
}

// Collects the <param> children into a list that the step replays on the new animator in file
// order.
Step LayoutComponentReaders::animator(const LayoutAttributes& a, const pugi::xml_node& node) {
    const LayoutXmlReader& reader = a.reader();
    struct Parameter {
        std::string name;
        std::string transition;
        bool value;
    };
    std::vector<Parameter> parameters;
    for (const pugi::xml_node& child : node.children()) {
        // Must come before the skip of non-element nodes, which would otherwise hide stray text.
        if (LayoutXmlReader::isText(child)) {
            reader.fail(child, "unexpected text in <animator>");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) != "param") {
            reader.fail(child, "unknown element <" + std::string(child.name()) +
                                   "> in <animator>; parameters are <param>");
        }
        a.checkAllowed(child, PARAM_ATTRIBUTES);
        reader.noChildren(child);
        std::string name = a.required(child, "name");
        // Names are compared exactly as written, so 'Open' and 'open' count as two parameters. The
        // list is searched from the start for each new name.
        if (std::any_of(parameters.begin(), parameters.end(),
                        [&name](const Parameter& p) { return p.name == name; })) {
            reader.fail(child, "attribute 'name' of <param>: the parameter '" + name +
                                   "' is declared twice");
        }
        std::string transition = a.required(child, "transition");
        // A parameter without 'value' starts as false. The moves are harmless to the last field,
        // which is read from the XML node and not from the strings.
        parameters.push_back(
            {std::move(name), std::move(transition), a.boolean(child, "value").value_or(false)});
    }
    return add<Animator>(
        a, node, [parameters = std::move(parameters), on = enabled(a, node)](Animator& animator) {
            for (const Parameter& parameter : parameters) {
                animator.addParameter(parameter.name, parameter.transition, parameter.value);
            }
            applyEnabled(animator, on);
        });
}

Step LayoutComponentReaders::inputField(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    const int limit = a.integer(node, "characterLimit").value_or(0);
    // Zero is allowed here and means no limit, so positive would be too strict, while integer lets
    // negative numbers through. Hence the separate test. An absent attribute counts as 0.
    if (limit < 0) {
        a.badValue(node, "characterLimit", "a character count of 0 (no limit) or more");
    }
    return add<InputField>(a, node,
                           [text = LayoutAttributes::text(node, "text").value_or(""),
                            placeholder = LayoutAttributes::text(node, "placeholder").value_or(""),
                            limit, interactable = a.boolean(node, "interactable").value_or(true),
                            on = enabled(a, node)](InputField& field) {
                               field.text = text;
                               field.placeholder = placeholder;
                               field.setCharacterLimit(limit);
                               field.interactable = interactable;
                               applyEnabled(field, on);
                           });
}

Step LayoutComponentReaders::slider(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    const float min = a.number(node, "min").value_or(0.0F);
    const float max = a.number(node, "max").value_or(1.0F);
    // The defaults take part in the comparison: min="2" without a max is compared with 1 and
    // fails. Equal bounds are accepted.
    if (min > max) {
        a.reader().fail(node, "attribute 'min' of <slider>: '" +
                                  std::string(node.attribute("min").value()) + "' is above 'max'");
    }
    // Without a 'value' the slider starts at its lower end, so min="5" and max="10" give 5.
    return add<Slider>(a, node,
                       [min, max, value = a.number(node, "value").value_or(min),
                        on = enabled(a, node)](Slider& slider) {
                           // The range goes in first, so that the value is set on a slider that
                           // already has the file's bounds.
                           slider.setRange(min, max);
                           slider.setValue(value);
                           applyEnabled(slider, on);
                       });
}

Step LayoutComponentReaders::toggle(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    return add<Toggle>(a, node,
                       [isOn = a.boolean(node, "isOn").value_or(false),
                        interactable = a.boolean(node, "interactable").value_or(true),
                        on = enabled(a, node)](Toggle& toggle) {
                           // setIsOn is called even when the attribute is absent, with false, so
                           // the starting state does not rest on the component's default.
                           toggle.setIsOn(isOn);
                           toggle.interactable = interactable;
                           applyEnabled(toggle, on);
                       });
}

Step LayoutComponentReaders::canvasGroup(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    // Alpha stays optional up to the step: when absent, the group's own value is left alone,
    // whereas the three flags below have their fallbacks fixed here. Both ends of the range, 0 and
    // 1, are accepted.
    const auto alpha = a.number(node, "alpha");
    if (alpha && (*alpha < 0.0F || *alpha > 1.0F)) {
        a.badValue(node, "alpha", "a number from 0 to 1");
    }
    return add<CanvasGroup>(a, node,
                            [alpha, interactable = a.boolean(node, "interactable").value_or(true),
                             blocks = a.boolean(node, "blocksRaycasts").value_or(true),
                             ignoreParents = a.boolean(node, "ignoreParentGroups").value_or(false),
                             on = enabled(a, node)](CanvasGroup& group) {
                                if (alpha) {
                                    group.setAlpha(*alpha);
                                }
                                group.interactable = interactable;
                                group.blocksRaycasts = blocks;
                                group.ignoreParentGroups = ignoreParents;
                                applyEnabled(group, on);
                            });
}

Step LayoutComponentReaders::canvas(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    const auto resolution = a.pair(node, "referenceResolution");
    // Both parts must be above zero, so "1920,0" fails. With no attribute the canvas keeps the
    // resolution it was made with.
    if (resolution && (resolution->x <= 0.0F || resolution->y <= 0.0F)) {
        a.badValue(node, "referenceResolution", "two positive numbers");
    }
    return add<Canvas>(a, node, [resolution, on = enabled(a, node)](Canvas& canvas) {
        if (resolution) {
            canvas.setReferenceResolution(*resolution);
        }
        applyEnabled(canvas, on);
    });
}

Step LayoutComponentReaders::camera(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    // Nothing means that the attribute is absent and the camera keeps its layers; a list replaces
    // the UI layer with the names in it.
    std::optional<std::vector<std::string>> layers;
    if (const auto list = LayoutAttributes::text(node, "layers")) {
        layers.emplace();
        for (const std::string_view layer : TextUtil::split(*list, ',')) {
            const std::string_view name = TextUtil::trim(layer);
            // Blanks around a name are dropped, so "UI, MessageLayer" gives two clean names. A
            // part that is blank, as in "UI, ,MessageLayer", fails the whole attribute.
            if (name.empty()) {
                a.badValue(node, "layers", "a list of layer names \"UI,MessageLayer\"");
            }
            // Makes a string of its own from the view, which points into the attribute text that
            // is gone after this block.
            layers->emplace_back(name);
        }
    }
    // For a camera the on/off state comes from the attribute 'active', not from the name that
    // enabled uses when none is passed.
    return add<Camera>(a, node, [layers, on = enabled(a, node, "active")](Camera& camera) {
        if (layers) {
            // UI is taken away first so that it stays only if the list names it. "MessageLayer"
            // alone leaves the camera without UI, while "UI,MessageLayer" removes it and adds it
            // back.
            camera.removeLayer("UI");
            for (const std::string& layer : *layers) {
                camera.addLayer(layer);
            }
        }
        applyEnabled(camera, on);
    });
}

Step LayoutComponentReaders::particles(const LayoutAttributes& a, const pugi::xml_node& node) {
    a.reader().noChildren(node);
    return add<ParticleEmitter>(a, node,
                                [playOnAwake = a.boolean(node, "playOnAwake").value_or(true),
                                 on = enabled(a, node)](ParticleEmitter& particles) {
                                    particles.playOnAwake = playOnAwake;
                                    // Setting the flag is not relied on to start the emitter: play
                                    // is called as part of the build. This happens before
                                    // applyEnabled, so with enabled="false" play has already been
                                    // called when the emitter is switched off.
                                    if (playOnAwake) {
                                        particles.play();
                                    }
                                    applyEnabled(particles, on);
                                });
}

// Needs the target node with its children already read, because both paths are checked against it.
// The step likewise looks the children up in the element, so it has to run after they are added;
// the blueprint's afterChildren list is there for such steps.
Step LayoutComponentReaders::scrollRect(const LayoutAttributes& a, const pugi::xml_node& node,
                                        const LayoutBlueprint::Node& target) {
    a.reader().noChildren(node);
    std::string content = a.required(node, "content");
    checkBelow(a, node, target, "content", content);
    // The viewport is optional, but once written it must lead to a child just as the content must.
    // Without it setViewport is not called.
    const auto viewport = LayoutAttributes::text(node, "viewport");
    if (viewport) {
        checkBelow(a, node, target, "viewport", *viewport);
    }
    const auto position = a.number(node, "position");
    // Both ends are accepted, and an absent position leaves the scroll position untouched by the
    // step.
    if (position && (*position < 0.0F || *position > 1.0F)) {
        a.badValue(node, "position", "a number from 0 to 1");
    }
    return add<ScrollRect>(a, node,
                           [content = std::move(content), viewport,
                            vertical = a.boolean(node, "vertical").value_or(true), position,
                            on = enabled(a, node)](ScrollRect& scroll) {
                               // The step captures paths and not pointers, since each build makes
                               // new elements. The paths are looked up from the element that this
                               // new component sits on.
                               Element& owner = scroll.element();
                               scroll.setContent(found(owner, content));
                               if (viewport) {
                                   scroll.setViewport(found(owner, *viewport));
                               }
                               scroll.setVertical(vertical);
                               // The position comes after content, viewport and direction, so it
                               // is applied to a scroll rect that is otherwise set up.
                               if (position) {
                                   scroll.setVerticalNormalizedPosition(*position);
                               }
                               applyEnabled(scroll, on);
                           });
}

// Nothing means that the file is silent, which callers hand on to applyEnabled as it is instead of
// turning it into true or false.
std::optional<bool> LayoutComponentReaders::enabled(const LayoutAttributes& attributes,
                                                    const pugi::xml_node& node, const char* name) {
    return attributes.boolean(node, name);
}

// Made while the XML node is still at hand and stored with the step. It ends in a colon and a
// space because the cause is appended to it directly.
std::string LayoutComponentReaders::failurePrefix(const LayoutAttributes& attributes,
                                                  const pugi::xml_node& node) {
    return attributes.reader().where(node) + "<" + std::string(node.name()) + "> cannot be added: ";
}

}  // namespace inkvale
