#pragma once

#include <functional>
#include <utility>

#include "platform/ads/AdResult.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

// What the house ads' overlays share: a show that ends once, with its result. end() removes
// the overlay and then calls back; an overlay taken away before it ended (its scene closed)
// calls back Failed.
class AdShowBehaviour : public Behaviour {
public:
    using Ended = std::function<void(AdResult)>;

    void onDestroy() override;

    [[nodiscard]] bool hasEnded() const { return ended_ == nullptr; }

protected:
    void startShow(Ended ended) { ended_ = std::move(ended); }
    void end(AdResult result);

private:
    // Calls back once; later calls do nothing.
    void callBack(AdResult result);

    Ended ended_;
};

}  // namespace inkvale
