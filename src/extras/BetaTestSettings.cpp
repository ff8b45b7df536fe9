#include "BetaTestSettings.h"

#include <exception>
#include <memory>

#include "platform/Process.h"
#include "saves/SaveLoader.h"

namespace inkvale {

namespace {

struct Registered {
    const BetaTestSettings* settings = nullptr;
    std::weak_ptr<const int> alive;
};

Registered& registered() {
    return Process::current().state<Registered>();
}

}  // namespace

void BetaTestSettings::start() {
    // A switch that cannot be read leaves the build without beta tests.
    try {
        betaTestsEnabled_ = settings().boolean("betaTestsEnabled", false);
        registered() = {this, lifeToken()};
        // The save's loader builds the scenario list with the stories under test from it.
        if (betaTestsEnabled_) {
            SaveLoader::setBetaTestsEnabled(true);
        }
    } catch (const std::exception&) {
        betaTestsEnabled_ = false;
    }
}

const BetaTestSettings* BetaTestSettings::betaTestSettings() {
    if (!Process::exists()) {
        return nullptr;
    }
    const Registered& found = registered();
    return found.alive.expired() ? nullptr : found.settings;
}

bool BetaTestSettings::isTestsEnabled() {
    const BetaTestSettings* found = betaTestSettings();
    return found != nullptr && found->betaTestsEnabled();
}

}  // namespace inkvale
