#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The build's beta-test switch as the screen's author sets it (layout type
// "BetaTestSettings", setting "betaTestsEnabled", false unless set). The one found in the
// scene registers itself when it starts; switched on, it also switches on the save loader's
// beta tests (the stories under test in the list), before the main screen loads the save.
class BetaTestSettings final : public Behaviour {
public:
    void start() override;

    // True when a BetaTestSettings registered itself, is still there, and has its switch on.
    // Never fails.
    [[nodiscard]] static bool isTestsEnabled();
    // The registered one, or null.
    [[nodiscard]] static const BetaTestSettings* betaTestSettings();

    [[nodiscard]] bool betaTestsEnabled() const { return betaTestsEnabled_; }

private:
    bool betaTestsEnabled_ = false;
};

}  // namespace inkvale
