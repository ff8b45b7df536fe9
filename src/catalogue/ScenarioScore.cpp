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

void Scenario::recalcScenarioScore() {
    notBuilt("Scenario::recalcScenarioScore");
}

void Scenario::newSuccessfulEndFound() {
    notBuilt("Scenario::newSuccessfulEndFound");
}

void Scenario::questPassed(std::int32_t /*id*/, std::int32_t /*score*/) {
    notBuilt("Scenario::questPassed");
}

}  // namespace inkvale
