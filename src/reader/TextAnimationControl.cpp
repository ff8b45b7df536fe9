/*
 * Runs the opening as a small state machine that update() moves on frame by frame: a line fades
 * in, waits for a tap, fades out and gives way to the next. Both fades share timeCounter_, which
 * counts up while hiding_ is false and down while it is true. Taps only change the state; the
 * drawing follows in update().
 */
#include "TextAnimationControl.h"

#include <exception>
#include <string>

#include "StartQuestTextSource.h"
#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

void TextAnimationControl::start() {
    try {
        Element* label = element().findIncludingInactive(STARTING_TEXT);
        textObj_ = label != nullptr ? label->get<Text>() : nullptr;
        if (textObj_ == nullptr) {
            throw GameError("The opening label " + std::string(STARTING_TEXT) +
                            " not found below " + element().name());
        }
        animator_ = element().get<Animator>();
        if (Button* panel = element().get<Button>(); panel != nullptr) {
            panel->addClickHandler([this] { blackPanelClicked(); });
        }
        // The lines run once per opening of the scene, from the first.
        StartQuestTextSource::reset();
        textObj_->text = StartQuestTextSource::getNextText();
        // Counting starts at 1 of 3, so the line first shows at an alpha of about 0.33 and is full
        // two seconds later.
        timeCounter_ = 1.0F;
        hiding_ = false;
        animationInProgress_ = true;
        setAlpha(timeCounter_ / APPEAR_TIME_MS);
    } catch (const std::exception& failure) {
        SimpleLogger::CriticalError("Error during starting the opening lines", failure);
    }
}

void TextAnimationControl::setAlpha(float alpha) {
    textObj_->color = Color{1.0F, 1.0F, 1.0F, alpha};
}

void TextAnimationControl::update() {
    // A fully shown line waits here for its tap. A start() that found no label leaves textObj_
    // null, and setAlpha() needs it.
    if (!animationInProgress_ || finished_ || textObj_ == nullptr) {
        return;
    }
    const auto delta = static_cast<float>(GameLoop::current().deltaTime());
    if (!hiding_) {
        timeCounter_ += delta;
        if (timeCounter_ < APPEAR_TIME_MS) {
            setAlpha(timeCounter_ / APPEAR_TIME_MS);
            return;
        }
        setAlpha(1.0F);
        animationInProgress_ = false;
        // A tap kept during this fade-in, or during the fade-out of the line before, hides the
        // line as soon as it is full.
        if (panelClicked_) {
            panelClicked_ = false;
            startHiding();
        }
        return;
    }
    // The flash is set once, on the first fade-out; later lines fade without setting it again.
    if (firstClick_) {
        firstClick_ = false;
        if (animator_ != nullptr && animator_->hasParameter(FLASH_FLAG)) {
            animator_->setBool(FLASH_FLAG, true);
        }
    }
    timeCounter_ -= delta;
    if (timeCounter_ > 0.0F) {
        setAlpha(timeCounter_ / HIDE_TIME_MS);
        return;
    }
    // The empty text is the end mark, so an empty entry among the opening lines would end the
    // opening there.
    const std::string next = StartQuestTextSource::getNextText();
    if (!next.empty()) {
        textObj_->text = next;
        timeCounter_ = 1.0F;
        hiding_ = false;
        setAlpha(timeCounter_ / APPEAR_TIME_MS);
        return;
    }
    // The lines are over: the panel goes and lets the taps through to the quest below.
    textObj_->text.clear();
    // From here on update() and the taps return early, although animationInProgress_ stays true.
    finished_ = true;
    if (animator_ != nullptr && animator_->hasParameter(HIDE_FLAG)) {
        animator_->setBool(HIDE_FLAG, true);
    }
    if (CanvasGroup* group = element().get<CanvasGroup>(); group != nullptr) {
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void TextAnimationControl::blackPanelClicked() {
    if (finished_) {
        return;
    }
    if (animationInProgress_) {
        panelClicked_ = true;
        return;
    }
    startHiding();
}

void TextAnimationControl::startHiding() {
    // Goes with HIDE_TIME_MS: 1 / 1 starts the fade at full alpha, while a time of 2 would drop
    // the line to 0.5 at once.
    timeCounter_ = 1.0F;
    hiding_ = true;
    animationInProgress_ = true;
}

}  // namespace inkvale
