#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Scenario.h"
#include "catalogue/ScenarioRegion.h"
#include "catalogue/Settings.h"

namespace inkvale {

class Element;

// The main screen's scenario picker: every live scenario as a thumbnail, grouped by genre in
// the catalogue's genre order, in a scrolling list; a tap on a thumbnail shows that scenario
// on the choose panel and closes the picker. Whether the picker is open is the animator of
// "ScenarioPickerPlaceholder" ("isOpen"), the element it is built in, which the main
// screen's controller opens and closes (InterfaceControl::hideScenarioPickerPanel).
//
// State per process: the picker element (`instance`) and its regions, observed: they read
// null once the picker is freed (its scene unloaded).
class ScenarioPickerControl {
public:
    ScenarioPickerControl() = delete;

    static constexpr std::string_view PREFAB = Settings::SCENARIO_PICKER;
    // The picker's list, where the regions go.
    static constexpr std::string_view SCROLL = "Scroll";
    // Closes the picker without choosing.
    static constexpr std::string_view BUTTON_CLOSE = "ButtonClose";

    // Rebuilds the picker inside `parent` (stretched over it) for the scenarios: the previous
    // picker and its regions are destroyed first; then one region per genre of
    // GameStaticData::SCENARIO_GENRE, in that order, each holding the scenarios of its genre
    // in the order of the list (a genre without any keeps its empty region). The list
    // starts at its top. A scenario the catalogue does not know, a template that cannot be
    // made or lacks a part fails with a GameError naming it, and no half-built picker is
    // left.
    static void init(Element& parent, const LiveScenarios& scenarios);

    // The picker, or null before the first init and once it is freed.
    [[nodiscard]] static Element* instance();
    [[nodiscard]] static const std::vector<std::unique_ptr<ScenarioRegion>>& regions();

    // A thumbnail's tap: shows the scenario of that name (GameControl::showScenario) and
    // closes the picker. A failure is logged and the picker stays as it was.
    static void pickScenario(const std::string& scenarioName);
};

}  // namespace inkvale
