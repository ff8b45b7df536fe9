/*
 * Plays a timed show over an existing element tree. begin() fixes an end time, looks up the child
 * components and wires the close button; update() then redraws the countdown or ends the show.
 * Time left is worked out from the loop's clock on each request, so nothing has to be counted
 * down. Both the button and update() finish through end() of the base class.
 */
#include "platform/ads/AdOverlayControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

namespace {

template <class T>
T& component(Element& element, std::string_view path) {
    T* found = element.get<T>();
    if (found == nullptr) {
        throw GameError("Ad overlay element '" + std::string(path) + "' lacks its " +
                        typeid(T).name());
    }
    return *found;
}

}  // namespace

Element& AdOverlayControl::child(std::string_view path) const {
    Element* found = element().findPath(path);
    if (found == nullptr) {
        throw GameError("Ad overlay '" + element().name() + "' has no element " +
                        std::string(path));
    }
    return *found;
}

void AdOverlayControl::begin(Kind kind, double seconds, bool testMode, Ended ended) {
    kind_ = kind;
    // A negative duration counts as zero, which means the countdown is already over.
    seconds_ = std::max(0.0, seconds);
    endTime_ = GameLoop::current().time() + seconds_;
    startShow(std::move(ended));

    component<Text>(child(TITLE_PATH), TITLE_PATH).text =
        std::string(kind == Kind::Rewarded ? REWARDED_TITLE : INTERSTITIAL_TITLE);
    countdown_ = &component<Text>(child(COUNTDOWN_PATH), COUNTDOWN_PATH);
    progress_ = &component<Slider>(child(PROGRESS_PATH), PROGRESS_PATH);
    close_ = &component<Button>(child(CLOSE_PATH), CLOSE_PATH);
    closeLabel_ = &component<Text>(child(CLOSE_LABEL_PATH), CLOSE_LABEL_PATH);
    child(TEST_BADGE_PATH).setActive(testMode);

    answerBackKeyWith(*close_);
    // Without this, a second begin() on the same overlay would stack another handler on the
    // button.
    close_->removeAllClickHandlers();
    close_->addClickHandler([this] {
        if (hasEnded()) {
            return;
        }
        if (kind_ == Kind::Rewarded) {
            // A click can come after the time has run out but before update() has seen it; that
            // still counts as finished.
            end(secondsLeft() > 0 ? AdResult::Skipped : AdResult::Finished);
        } else if (secondsLeft() == 0) {
            end(AdResult::Finished);
        }
    });
    refresh();
}

int AdOverlayControl::secondsLeft() const {
    const double left = endTime_ - GameLoop::current().time();
    // The small margin absorbs floating-point error: 3.0000000001 seconds left shows as 3, not 4.
    // Real fractions round up, so 1.8 shows as 2.
    return left <= 0.0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

void AdOverlayControl::update() {
    if (hasEnded()) {
        return;
    }
    // Only a rewarded show ends by itself; an interstitial waits for its button.
    if (kind_ == Kind::Rewarded && secondsLeft() == 0) {
        end(AdResult::Finished);
        return;
    }
    refresh();
}

void AdOverlayControl::refresh() {
    const int left = secondsLeft();
    const double elapsed = seconds_ - (endTime_ - GameLoop::current().time());
    // A zero duration shows a full bar and avoids dividing by zero. With 4 of 10 seconds left the
    // bar stands at 0.6.
    progress_->setValue(
        seconds_ <= 0.0 ? 1.0F : static_cast<float>(std::clamp(elapsed / seconds_, 0.0, 1.0)));
    if (kind_ == Kind::Rewarded) {
        countdown_->text = "Награда через " + std::to_string(left) + " сек";
        closeLabel_->text = std::string(SKIP_LABEL);
        close_->interactable = true;
    } else if (left > 0) {
        countdown_->text = "Закрыть можно через " + std::to_string(left) + " сек";
        closeLabel_->text = std::string(CLOSE_LABEL);
        // This blocks the back key as well, since the base class asks the button whether it is
        // interactable before clicking it.
        close_->interactable = false;
    } else {
        countdown_->text.clear();
        closeLabel_->text = std::string(CLOSE_LABEL);
        close_->interactable = true;
    }
}

}  // namespace inkvale
