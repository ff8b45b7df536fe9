/*
 * Builds one picker thumbnail from its template: names the root, puts the scenario's picture on
 * it, tints it, wires the tap, then sets the lock mark and the label. The picture with its button
 * and the lock mark are required, while the coming-soon plate and the name are skipped where the
 * template lacks them. A failure on the way destroys the new element before the exception goes on.
 */
#include "ScenarioElement.h"

#include <exception>
#include <utility>

#include "catalogue/Scenario.h"
#include "catalogue/ScenarioBackgrounds.h"
#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

constexpr Color NO_TINT{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color COMING_SOON_TINT{Scenario::COOMING_SOON_COLOR[0], Scenario::COOMING_SOON_COLOR[1],
                                 Scenario::COOMING_SOON_COLOR[2], Scenario::COOMING_SOON_COLOR[3]};

Element& requirePart(Element& root, std::string_view part) {
    Element* found = root.findIncludingInactive(part);
    if (found == nullptr) {
        throw GameError("Template " + std::string(ScenarioElement::PREFAB) + " has no \"" +
                        std::string(part) + "\" below \"" + root.name() + "\"");
    }
    return *found;
}

}  // namespace

ScenarioElement::ScenarioElement(Element& body, const Scenario& scenario,
                                 std::function<void()> onTap)
    : scenarioName_(scenario.getName()) {
    Element& root = ObjectCreateUtil::simplePrefabInstantiate(PREFAB, &body, false);
    try {
        root.setName(scenarioName_);
        Element& picture = requirePart(root, IMAGE);
        Image* image = picture.get<Image>();
        Button* button = picture.get<Button>();
        if (image == nullptr || button == nullptr) {
            throw GameError("Template " + std::string(PREFAB) + ": \"" + std::string(IMAGE) +
                            "\" needs an image and a button");
        }
        ScenarioBackgrounds::show(*image, scenarioName_, scenario.getImageName());
        const bool released = scenario.isReleased();
        image->color = released ? NO_TINT : COMING_SOON_TINT;
        if (Element* comingSoon = root.findIncludingInactive(TEXT_COMING_SOON)) {
            comingSoon->setActive(!released);
        }
        button->addClickHandler(std::move(onTap));

        // Independent of the release check above: a scenario can show the lock and the coming-soon
        // plate at once.
        requirePart(root, IMAGE_LOCK).setActive(!scenario.isAccessFree());
        if (Element* name = root.findIncludingInactive(NAME)) {
            if (Text* label = name->get<Text>()) {
                label->text = scenarioName_;
            }
        }
    } catch (const std::exception&) {
        // No destructor runs for an object whose constructor throws, so the root already placed in
        // the body has to be destroyed by hand.
        root.destroy();
        throw;
    }
    // Set last, so the reference is held only for a complete element.
    instance_.reset(&root);
}

}  // namespace inkvale
