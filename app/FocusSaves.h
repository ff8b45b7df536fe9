#pragma once

#include "platform/AppFocus.h"

namespace inkvale {

// Hands the platform's focus and quit notices of the current Process's AppFocus to the main
// screen's handlers (InterfaceControl::onApplicationFocus, onApplicationQuit), which hold the
// ink timer and save the game, for as long as it lives.
class FocusSaves {
public:
    FocusSaves();
    ~FocusSaves();
    FocusSaves(const FocusSaves&) = delete;
    FocusSaves& operator=(const FocusSaves&) = delete;

private:
    AppFocus::Id subscription_;
};

}  // namespace inkvale
