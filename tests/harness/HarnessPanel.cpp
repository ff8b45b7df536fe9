/*
 * Gives the harness tests a screen whose reactions can be read as text. At start it finds its
 * elements by name and attaches handlers that write to Result or ToggleState or flip an animator
 * flag. The back key handler is registered with the input system and not with an element, so it is
 * taken back when the panel is destroyed.
 */
#include "HarnessPanel.h"

#include <string>

#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/input/InputSystem.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale::test {

namespace {

Element& need(const char* name) {
    Element* found = SceneManager::current().find(name);
    if (found == nullptr) {
        throw GameError(std::string("HarnessPanel: no element ") + name);
    }
    return *found;
}

}  // namespace

void HarnessPanel::start() {
    // Set before any handler is attached, because setResult uses this pointer without a check.
    result_ = &need("Result");
    need("CountButton").get<Button>()->addClickHandler([this] {
        ++clicks_;
        setResult(("Clicked " + std::to_string(clicks_)).c_str());
    });
    need("DelayButton").get<Button>()->addClickHandler([this] { routines().start(delayed()); });
    Element& show = need("ShowButton");
    show.get<Button>()->addClickHandler([&show] {
        Animator& animator = *show.get<Animator>();
        animator.setBool("isShowing", !animator.getBool("isShowing"));
    });
    Element& state = need("ToggleState");
    need("SoundToggle").get<Toggle>()->addValueChangedHandler([&state](bool on) {
        state.get<Text>()->text = on ? "on" : "off";
    });
    backHandler_ = InputSystem::current().backKey().push([this] {
        setResult("Back");
        // True tells the input system that the key was taken.
        return true;
    });
}

void HarnessPanel::onDestroy() {
    // An id of 0 means start() never registered a handler, and the input system may already be
    // gone when the panel is destroyed.
    if (backHandler_ != 0 && InputSystem::exists()) {
        InputSystem::current().backKey().remove(backHandler_);
    }
}

void HarnessPanel::setResult(const char* text) const {
    result_->get<Text>()->text = text;
}

Routine HarnessPanel::delayed() {
    co_await seconds(1.5);
    setResult("Delayed");
}

}  // namespace inkvale::test
