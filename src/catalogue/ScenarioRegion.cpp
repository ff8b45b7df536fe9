/*
 * Builds one genre's block of the picker and appends thumbnails to it. The constructor checks the
 * header text and the body up front and destroys its new element if either is missing. Adding
 * looks the body up again through the observed reference, since the element can be freed while
 * this object lives on. The empty notice, where there is one, is on from construction until the
 * first thumbnail is made.
 */
#include "ScenarioRegion.h"

#include <exception>
#include <string>
#include <utility>

#include "catalogue/Scenario.h"
#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

// The part arrives already quoted, so a caller can put a word such as text in front of the name.
std::string partMissing(const Element& root, std::string_view part) {
    return "Template " + std::string(ScenarioRegion::PREFAB) + " has no " + std::string(part) +
           " below \"" + root.name() + "\"";
}

}  // namespace

ScenarioRegion::ScenarioRegion(Element& scroll, ScenarioGenreEnum genre, std::string_view label)
    : genre_(genre) {
    Element& root = ObjectCreateUtil::simplePrefabInstantiate(PREFAB, &scroll, false);
    try {
        root.setName(std::string(toString(genre)));
        Element* header = root.findPath(HEADER_TEXT);
        Text* text = header != nullptr ? header->get<Text>() : nullptr;
        if (text == nullptr) {
            throw GameError(partMissing(root, "text \"" + std::string(HEADER_TEXT) + "\""));
        }
        text->text = std::string(label);
        if (root.findPath(BODY) == nullptr) {
            throw GameError(partMissing(root, "\"" + std::string(BODY) + "\""));
        }
        if (Element* empty = root.findPath(TEXT_EMPTY)) {
            empty->setActive(true);
        }
    } catch (const std::exception&) {
        root.destroy();
        throw;
    }
    instance_.reset(&root);
}

ScenarioElement& ScenarioRegion::add(const Scenario& scenario, std::function<void()> onTap) {
    Element* root = instance();
    Element* body = root != nullptr ? root->findPath(BODY) : nullptr;
    if (body == nullptr) {
        throw GameError("Can't add scenario " + scenario.getName() + " to the picker's region " +
                        std::string(toString(genre_)) + ": the region is gone");
    }
    // The thumbnail is made before the list grows, so one that throws leaves the list and the
    // notice unchanged. Each is held on the heap, so the returned reference survives later
    // additions.
    ScenarioElement& added = *elements_.emplace_back(
        std::make_unique<ScenarioElement>(*body, scenario, std::move(onTap)));
    if (Element* empty = root->findPath(TEXT_EMPTY)) {
        empty->setActive(false);
    }
    return added;
}

}  // namespace inkvale
