#include "InterfaceControl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameError.h"

namespace inkvale {

namespace {

[[noreturn]] void notBuilt(std::string_view what) {
    throw GameError(std::string(what) + " is not built yet");
}

}  // namespace

void InterfaceControl::showQuestsScreen(bool /*show*/) {
    notBuilt("InterfaceControl::showQuestsScreen");
}

void InterfaceControl::updateScenarioScoreText(std::int32_t /*score*/) {
    notBuilt("InterfaceControl::updateScenarioScoreText");
}

void InterfaceControl::setButtonInfoInteractivity(bool /*interactable*/) {
    notBuilt("InterfaceControl::setButtonInfoInteractivity");
}

void InterfaceControl::setComingSoonVisiability(bool /*visible*/) {
    notBuilt("InterfaceControl::setComingSoonVisiability");
}

void InterfaceControl::openShop(std::int32_t /*page*/) {
    notBuilt("InterfaceControl::openShop");
}

}  // namespace inkvale
