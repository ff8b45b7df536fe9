/*
 * Moves between scenarios and their quest lists by position in the live scenario list. Requests by
 * name, by step or by scenario object are turned into an index and pass through
 * showScenario(index), the one place here that stores the current index. A bad index throws in
 * scenarioAt, while getCurrentScenario answers null, which requireCurrentScenario turns into an
 * exception for the actions that need a scenario.
 */
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

// A list that was not loaded counts as 0, the same as an empty one.
std::int32_t scenarioCount() {
    const std::optional<LiveScenarios>& scenarios = GameControl::getScenarios();
    return scenarios ? static_cast<std::int32_t>(scenarios->size()) : 0;
}

// The scenario at the index; fails naming the index and what the list holds.
Scenario& scenarioAt(std::int32_t index) {
    const std::optional<LiveScenarios>& scenarios = GameControl::getScenarios();
    if (!scenarios) {
        throw GameError("Can't show scenario with index " + std::to_string(index) +
                        ": no scenarios are loaded");
    }
    // The size is cast to a signed type so that a negative index is compared as negative. With
    // three entries, 0 to 2 pass and -1 and 3 throw.
    if (index < 0 || index >= static_cast<std::int32_t>(scenarios->size())) {
        throw GameError("Can't show scenario with index " + std::to_string(index) +
                        ": the list holds " + std::to_string(scenarios->size()) + " scenarios");
    }
    return *scenarios->at(static_cast<std::size_t>(index));
}

// The action completes the sentence "Can't ...", so callers pass a verb phrase.
Scenario& requireCurrentScenario(std::string_view action) {
    Scenario* current = GameControl::getCurrentScenario();
    if (current == nullptr) {
        throw GameError("Can't " + std::string(action) + ": no scenario is current (index " +
                        std::to_string(GameControl::getCurrentScenarioIdx()) + " of " +
                        std::to_string(scenarioCount()) + ")");
    }
    return *current;
}

}  // namespace

std::int32_t GameControl::getIndexOfScenarioByName(std::string_view name) {
    const std::optional<LiveScenarios>& scenarios = getScenarios();
    if (scenarios) {
        for (std::size_t i = 0; i < scenarios->size(); ++i) {
            if ((*scenarios)[i]->getName() == name) {
                return static_cast<std::int32_t>(i);
            }
        }
    }
    // An unknown name gives the same answer as the first scenario, so showScenario(name) opens the
    // first one instead of failing.
    return 0;
}

void GameControl::showScenario(std::string_view name) {
    showScenario(getIndexOfScenarioByName(name));
}

// The index is checked before the screen changes and stored after show() returns, so an exception
// from either leaves the previous scenario current.
void GameControl::showScenario(std::int32_t index) {
    Scenario& scenario = scenarioAt(index);
    InterfaceControl::showQuestsScreen(false);
    scenario.show();
    setCurrentScenarioIdx(index);
}

// Steps past an end wrap to the other end, not by remainder: with three scenarios, 2 + 1 gives 0
// and 0 - 1 gives 2, but 1 + 5 also gives 0. With no scenarios, showScenario throws.
void GameControl::switchScenario(std::int32_t delta) {
    const std::int32_t count = scenarioCount();
    std::int32_t target = getCurrentScenarioIdx() + delta;
    if (target >= count) {
        target = 0;
    } else if (target < 0) {
        target = count - 1;
    }
    showScenario(target);
}

void GameControl::openCurrentScenario() {
    requireCurrentScenario("open the current scenario").tryToLoad();
}

void GameControl::showQuestsOfCurrentScenario() {
    // Resolved first, so that a missing scenario throws before the quests screen opens.
    Scenario& current = requireCurrentScenario("show the quests of the current scenario");
    InterfaceControl::showQuestsScreen(true);
    current.tryToLoad();
}

// Scenarios are matched by address, not by name, so a copy of a listed scenario is refused with an
// exception.
void GameControl::showQuestsOfScenario(const Scenario& scenario) {
    // The list's own entry, which the quest list is built from.
    std::optional<std::int32_t> index;
    if (const std::optional<LiveScenarios>& scenarios = getScenarios()) {
        for (std::size_t i = 0; i < scenarios->size() && !index; ++i) {
            if ((*scenarios)[i].get() == &scenario) {
                index = static_cast<std::int32_t>(i);
            }
        }
    }
    if (!index) {
        throw GameError("Can't show the quests of scenario " + scenario.getName() +
                        ": it is not in the scenario list");
    }
    SimpleLogger::Log(LogType::TRACE_DEBUG,
                      scenario.getName() + " scenario index: " + std::to_string(*index));
    showScenario(*index);
    // Has to follow showScenario, which closes the quests screen; in the other order the list
    // would end up hidden.
    InterfaceControl::showQuestsScreen(true);
    scenarioAt(*index).load();
}

void GameControl::closeCurrentScenario() {
    callDisposeQuests();
    InterfaceControl::showQuestsScreen(false);
}

// Does nothing when no scenario is current, so closing works before the list is loaded.
void GameControl::callDisposeQuests() {
    if (Scenario* current = getCurrentScenario()) {
        current->dispose();
    }
}

// Null means that the list is absent or the stored index lies outside it. The list keeps ownership
// of the scenario returned.
Scenario* GameControl::getCurrentScenario() {
    const std::optional<LiveScenarios>& scenarios = getScenarios();
    const std::int32_t index = getCurrentScenarioIdx();
    if (!scenarios || index < 0 || index >= static_cast<std::int32_t>(scenarios->size())) {
        return nullptr;
    }
    return scenarios->at(static_cast<std::size_t>(index)).get();
}

void GameControl::openShop(std::int32_t page) {
    InterfaceControl::openShop(page);
}

}  // namespace inkvale
