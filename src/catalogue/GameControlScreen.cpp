#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

[[noreturn]] void notBuilt(std::string_view what) {
    throw GameError(std::string(what) + " is not built yet");
}

}  // namespace

std::int32_t GameControl::getIndexOfScenarioByName(std::string_view /*name*/) {
    notBuilt("GameControl::getIndexOfScenarioByName");
}

void GameControl::showScenario(std::string_view /*name*/) {
    notBuilt("GameControl::showScenario");
}

void GameControl::showScenario(std::int32_t /*index*/) {
    notBuilt("GameControl::showScenario");
}

void GameControl::switchScenario(std::int32_t /*delta*/) {
    notBuilt("GameControl::switchScenario");
}

void GameControl::openCurrentScenario() {
    notBuilt("GameControl::openCurrentScenario");
}

void GameControl::showQuestsOfCurrentScenario() {
    notBuilt("GameControl::showQuestsOfCurrentScenario");
}

void GameControl::showQuestsOfScenario(const Scenario& /*scenario*/) {
    notBuilt("GameControl::showQuestsOfScenario");
}

void GameControl::closeCurrentScenario() {
    notBuilt("GameControl::closeCurrentScenario");
}

void GameControl::callDisposeQuests() {
    notBuilt("GameControl::callDisposeQuests");
}

Scenario* GameControl::getCurrentScenario() {
    notBuilt("GameControl::getCurrentScenario");
}

void GameControl::openShop(std::int32_t page) {
    InterfaceControl::openShop(page);
}

}  // namespace inkvale
