#include "platform/ads/AdShowBehaviour.h"

#include <utility>

#include "platform/elements/Element.h"

namespace inkvale {

void AdShowBehaviour::end(AdResult result) {
    if (hasEnded()) {
        return;
    }
    element().destroy();
    callBack(result);
}

void AdShowBehaviour::onDestroy() {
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
