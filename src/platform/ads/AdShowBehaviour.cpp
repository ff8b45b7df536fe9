/*
 * Carries a show from startShow() to one callback. The stored callback doubles as the running
 * flag: once it is taken out, hasEnded() is true and later endings do nothing.
 */
#include "platform/ads/AdShowBehaviour.h"

#include <utility>

#include "platform/elements/Button.h"
#include "platform/elements/Element.h"

namespace inkvale {

void AdShowBehaviour::startShow(Ended ended) {
    ended_ = std::move(ended);
    backKey_.hold([this] {
        if (!hasEnded() && backButton_ != nullptr && backButton_->isInteractable()) {
            backButton_->click();
        }
        return true;
    });
}

void AdShowBehaviour::end(AdResult result) {
    if (hasEnded()) {
        return;
    }
    backKey_.release();
    element().destroy();
    callBack(result);
}

void AdShowBehaviour::onDestroy() {
    backKey_.release();
    callBack(AdResult::Failed);
}

void AdShowBehaviour::callBack(AdResult result) {
    // Taken out first: the callback may start the next show.
    Ended ended = std::move(ended_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for
    // hasEnded() to read.
    ended_ = nullptr;
    if (ended) {
        ended(result);
    }
}

}  // namespace inkvale
