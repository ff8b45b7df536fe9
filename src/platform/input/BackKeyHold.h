#pragma once

#include "platform/input/BackKeyStack.h"

namespace inkvale {

// A handler on the current input system's back key stack, held until release() or until
// this goes. Where no input system exists (tests of a screen without input) it holds
// nothing.
class BackKeyHold {
public:
    BackKeyHold() = default;
    ~BackKeyHold() { release(); }
    BackKeyHold(const BackKeyHold&) = delete;
    BackKeyHold& operator=(const BackKeyHold&) = delete;

    // Puts the handler on top unless one is held already.
    void hold(BackKeyStack::Handler handler);
    void release();
    [[nodiscard]] bool isHeld() const { return id_ != 0; }

private:
    BackKeyStack::Id id_ = 0;
};

}  // namespace inkvale
