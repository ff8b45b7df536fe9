#pragma once

#include "platform/input/BackKeyStack.h"
#include "platform/loop/Routine.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {
class Element;
}

namespace inkvale::test {

// The harness scene's controller, as a game screen would wire itself at start: CountButton
// counts its clicks into Result, DelayButton writes "Delayed" there 1.5 s later,
// ShowButton flips its animator's isShowing, SoundToggle shows its state in ToggleState,
// and the back key writes "Back".
class HarnessPanel final : public Behaviour {
public:
    void start() override;
    void onDestroy() override;

private:
    void setResult(const char* text) const;
    Routine delayed();

    Element* result_ = nullptr;
    int clicks_ = 0;
    BackKeyStack::Id backHandler_ = 0;
};

}  // namespace inkvale::test
