/*
 * Wires the showcase's buttons to a guest dialog and to an ink pot effect. start() looks the
 * elements up once and keeps plain pointers, which the click handlers use later, so it has to run
 * before open(), close() or sparkle(). Both effects begin at once and end in a routine that waits,
 * then checks shared state (open_ or sparkles_) to see whether ending is still right.
 */
#include "ShowcaseActions.h"

#include <string>

#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/Text.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"

namespace inkvale {

namespace {

// The showcase's canvas: the top of this behaviour's tree.
Element& rootOf(Element& element) {
    Element* at = &element;
    while (at->parent() != nullptr) {
        at = at->parent();
    }
    return *at;
}

// Turns a missing element or a missing component into one GameError, so start() fails at once
// instead of leaving a null pointer for a later click.
template <class T>
T& need(Element& from, const char* name) {
    Element* found = from.findIncludingInactive(name);
    T* component = found != nullptr ? found->get<T>() : nullptr;
    if (component == nullptr) {
        throw GameError(std::string("ShowcaseActions: no ") + name +
                        " with the component it needs below '" + from.name() + "'");
    }
    return *component;
}

}  // namespace

void ShowcaseActions::start() {
    // Dialog, NameField and Seal are searched from the top of the tree, so they need not lie below
    // this behaviour's own element.
    Element& root = rootOf(element());
    dialog_ = root.findIncludingInactive("Dialog");
    if (dialog_ == nullptr) {
        throw GameError("ShowcaseActions: no Dialog below '" + root.name() + "'");
    }
    shade_ = &need<Animator>(*dialog_, "Shade");
    panel_ = &need<Animator>(*dialog_, "DialogPanel");
    greeting_ = &need<Text>(*dialog_, "Greeting");
    name_ = &need<InputField>(root, "NameField");
    sparks_ = &need<ParticleEmitter>(element(), "InkPot");
    seal_ = &need<Animator>(root, "Seal");

    need<Button>(element(), "OpenButton").addClickHandler([this] { open(); });
    need<Button>(*dialog_, "CloseButton").addClickHandler([this] { close(); });
    need<Button>(*dialog_, "Shade").addClickHandler([this] { close(); });
    need<Button>(element(), "InkPot").addClickHandler([this] { sparkle(); });
    glow_ = &need<Animator>(element(), "InkPot");
}

void ShowcaseActions::sparkle() {
    sparks_->play();
    glow_->setBool("isGlowing", true);
    seal_->setBool("isSpinning", true);
    ++sparkles_;
    routines().start(settleLater(sparkles_));
}

Routine ShowcaseActions::settleLater(int sparkle) {
    co_await seconds(SPARKLE_SECONDS);
    // A later tap keeps it going for its own while.
    if (sparkle == sparkles_) {
        sparks_->stopEmitting();
        glow_->setBool("isGlowing", false);
        seal_->setBool("isSpinning", false);
    }
}

void ShowcaseActions::onDestroy() {
    // The held handler captures this, so the hold is given up when the behaviour goes.
    backHandler_.release();
}

void ShowcaseActions::open() {
    if (open_) {
        return;
    }
    open_ = true;
    const std::string name = name_->text.empty() ? "читатель" : name_->text;
    greeting_->text = "Добро пожаловать, " + name + "! Перо и чернила ждут вас у входа.";
    name_->focused = false;
    dialog_->setActive(true);
    shade_->setBool("isShowing", true);
    panel_->setBool("isShowing", true);
    backHandler_.hold([this] {
        close();
        return true;
    });
}

void ShowcaseActions::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    shade_->setBool("isShowing", false);
    panel_->setBool("isShowing", false);
    backHandler_.release();
    routines().start(hideLater());
}

Routine ShowcaseActions::hideLater() {
    co_await seconds(CLOSE_SECONDS);
    // The dialog may have been opened again during the wait, and must then stay active.
    if (!open_) {
        dialog_->setActive(false);
    }
}

}  // namespace inkvale
