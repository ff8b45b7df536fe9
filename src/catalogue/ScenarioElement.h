#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "catalogue/Settings.h"
#include "platform/input/ElementRef.h"

namespace inkvale {

class Element;
class Scenario;

// One scenario of the picker: its picture as a portrait thumbnail ("Image", the button),
// the lock mark ("ImageLock") while the scenario is closed to the player, its name under
// the picture ("Name"), and for a scenario not released the main screen's coming-soon look
// (the picture's tint and "ComingSoonPlate"). Made from
// "Prefabs/ScenarioPicker/PickScenarioElement".
//
// The lock reflects the pass as it stood when the picker was built; the picker is rebuilt at
// every load of the save, not when a pass is bought later in the run.
class ScenarioElement {
public:
    static constexpr std::string_view PREFAB = Settings::PICK_SCENARIO_ELEMENT;
    static constexpr std::string_view IMAGE = "Image";
    static constexpr std::string_view IMAGE_LOCK = "ImageLock";
    static constexpr std::string_view NAME = "Name";
    // Not "TextComingSoon": that is the main screen's own label, which it finds by name
    // among every loaded element, so a thumbnail of that name would be switched instead.
    static constexpr std::string_view TEXT_COMING_SOON = "ComingSoonPlate";

    // Creates the element at the end of `body`, named after the scenario, with the
    // scenario's background (ScenarioBackgrounds: the placeholder when it cannot be had),
    // the coming-soon tint of the main screen for a scenario not released, and `onTap` on
    // the picture's button. GameError naming the template and the part when the template
    // has no "Image" with a button or no "ImageLock"; the half-made element is destroyed.
    ScenarioElement(Element& body, const Scenario& scenario, std::function<void()> onTap);
    ScenarioElement(const ScenarioElement&) = delete;
    ScenarioElement& operator=(const ScenarioElement&) = delete;

    // The element, or null once it is freed (the picker destroyed, its scene unloaded).
    [[nodiscard]] Element* instance() const { return instance_.get(); }
    [[nodiscard]] const std::string& scenarioName() const { return scenarioName_; }

private:
    ElementRef instance_;
    std::string scenarioName_;
};

}  // namespace inkvale
