#include "platform/ads/AdShowBehaviour.h"

#include <utility>

#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/input/InputSystem.h"

namespace inkvale {

void AdShowBehaviour::startShow(Ended ended) {
    ended_ = std::move(ended);
    if (backKey_ == 0 && InputSystem::exists()) {
        backKey_ = InputSystem::current().backKey().push([this] {
            if (!hasEnded() && backButton_ != nullptr && backButton_->isInteractable()) {
                backButton_->click();
            }
            return true;
        });
    }
}

void AdShowBehaviour::releaseBackKey() {
    if (backKey_ != 0 && InputSystem::exists()) {
        InputSystem::current().backKey().remove(backKey_);
    }
    backKey_ = 0;
}

void AdShowBehaviour::end(AdResult result) {
    if (hasEnded()) {
        return;
    }
    releaseBackKey();
    element().destroy();
    callBack(result);
}

void AdShowBehaviour::onDestroy() {
    releaseBackKey();
    callBack(AdResult::Failed);
}

void AdShowBehaviour::callBack(AdResult result) {
    // Taken out first: the callback may start the next show.
    Ended ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) {
        ended(result);
    }
}

}  // namespace inkvale
