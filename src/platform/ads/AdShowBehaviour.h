#pragma once

#include <functional>
#include <utility>

#include "platform/ads/AdResult.h"
#include "platform/input/BackKeyHold.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Button;

// What the house ads' overlays share: a show that ends once, with its result. end() removes
// the overlay and then calls back; an overlay taken away before it ended (its scene closed)
// calls back Failed.
//
// While a show runs it holds the back key, as the overlay covers the screen: the key does
// what the overlay's close button would do when that button may be pressed, and nothing
// otherwise; the screen under the overlay never sees it.
class AdShowBehaviour : public Behaviour {
public:
    using Ended = std::function<void(AdResult)>;

    void onDestroy() override;

    [[nodiscard]] bool hasEnded() const { return ended_ == nullptr; }

protected:
    void startShow(Ended ended);
    // The overlay's own close button (observed; a child of the overlay) answers the back key.
    void answerBackKeyWith(Button& closeButton) { backButton_ = &closeButton; }
    void end(AdResult result);

private:
    // Calls back once; later calls do nothing.
    void callBack(AdResult result);

    Ended ended_;
    Button* backButton_ = nullptr;
    BackKeyHold backKey_;
};

}  // namespace inkvale
