/*
 * Builds the scenario picker as one region per genre filled with thumbnails, and handles the taps
 * on them. A rebuild first tears down the old picker, and a build that fails goes through the same
 * teardown. The picker and its regions are kept as per-process state, which the accessors read.
 */
#include "ScenarioPickerControl.h"

#include <exception>
#include <utility>

#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/InterfaceControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/ScrollRect.h"
#include "platform/input/ElementRef.h"
#include "platform/log/SimpleLogger.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

struct PickerState {
    ElementRef instance;
    std::vector<std::unique_ptr<ScenarioRegion>> regions;
};

PickerState& state() {
    return Process::current().state<PickerState>();
}

// Works for a picker that is complete, half built or never made. The root may already be gone with
// its scene, hence the null check before destroying it.
void destroyPicker(PickerState& picker) {
    picker.regions.clear();
    if (Element* previous = picker.instance.get()) {
        previous->destroy();
    }
    picker.instance.reset();
}

Element& requireScroll(Element& picker) {
    Element* scroll = picker.findIncludingInactive(ScenarioPickerControl::SCROLL);
    if (scroll == nullptr) {
        throw GameError("Template " + std::string(ScenarioPickerControl::PREFAB) + " has no \"" +
                        std::string(ScenarioPickerControl::SCROLL) + "\" below \"" + picker.name() +
                        "\"");
    }
    return *scroll;
}

// The scroll view that moves the list: the nearest ancestor of the list with a scroll rect.
ScrollRect* scrollOf(const Element& list) {
    // Starts at the parent, so a scroll rect on the list itself is not considered.
    for (Element* up = list.parent(); up != nullptr; up = up->parent()) {
        if (ScrollRect* scroll = up->get<ScrollRect>()) {
            return scroll;
        }
    }
    return nullptr;
}

void build(PickerState& picker, Element& parent, const LiveScenarios& scenarios) {
    Element& root =
        ObjectCreateUtil::simplePrefabInstantiate(ScenarioPickerControl::PREFAB, &parent, true);
    // Recorded before the steps below that can throw, so that init can find the half-built root
    // and destroy it.
    picker.instance.reset(&root);
    Element& scroll = requireScroll(root);
    if (Element* close = root.findIncludingInactive(ScenarioPickerControl::BUTTON_CLOSE)) {
        if (Button* button = close->get<Button>()) {
            button->addClickHandler([] { InterfaceControl::hideScenarioPickerPanel(); });
        }
    }
    for (const auto& [genre, label] : GameStaticData::SCENARIO_GENRE) {
        ScenarioRegion& region =
            *picker.regions.emplace_back(std::make_unique<ScenarioRegion>(scroll, genre, label));
        for (const auto& scenario : scenarios) {
            // The genre comes from the catalogue, by name. Walking the whole list once per genre
            // keeps the list's order inside each region; a scenario whose genre is not in
            // SCENARIO_GENRE lands in no region.
            if (GameStaticData::getGenre(scenario->getName()) != genre) {
                continue;
            }
            // The handler holds a copy of the name rather than the scenario, so it does not depend
            // on how long the scenario lives.
            region.add(*scenario,
                       [name = scenario->getName()] { ScenarioPickerControl::pickScenario(name); });
        }
    }
    if (ScrollRect* view = scrollOf(scroll)) {
        view->scrollToTop();
    }
}

}  // namespace

void ScenarioPickerControl::init(Element& parent, const LiveScenarios& scenarios) {
    PickerState& picker = state();
    destroyPicker(picker);
    try {
        build(picker, parent, scenarios);
    } catch (const std::exception&) {
        destroyPicker(picker);
        throw;
    }
}

Element* ScenarioPickerControl::instance() {
    return state().instance.get();
}

const std::vector<std::unique_ptr<ScenarioRegion>>& ScenarioPickerControl::regions() {
    return state().regions;
}

void ScenarioPickerControl::pickScenario(const std::string& scenarioName) {
    try {
        // Showing comes first: if it throws, the hide is skipped and the picker stays open for
        // another choice.
        GameControl::showScenario(scenarioName);
        InterfaceControl::hideScenarioPickerPanel();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Can't show scenario " + scenarioName + " picked in the picker",
                            failure);
    }
}

}  // namespace inkvale
