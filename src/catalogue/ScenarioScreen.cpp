#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Scenario.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

[[noreturn]] void notBuilt(std::string_view what) {
    throw GameError(std::string(what) + " is not built yet");
}

}  // namespace

void Scenario::updateLockPanel() {
    notBuilt("Scenario::updateLockPanel");
}

void Scenario::show() {
    notBuilt("Scenario::show");
}

void Scenario::tryToLoad() {
    notBuilt("Scenario::tryToLoad");
}

void Scenario::load() {
    notBuilt("Scenario::load");
}

void Scenario::addToBeContinuedButton(Element& /*parent*/, float /*questHeight*/) {
    notBuilt("Scenario::addToBeContinuedButton");
}

void Scenario::dispose() {
    notBuilt("Scenario::dispose");
}

void Scenario::sendViolenceAwareEvent(bool /*isAccepted*/) const {
    notBuilt("Scenario::sendViolenceAwareEvent");
}

}  // namespace inkvale
