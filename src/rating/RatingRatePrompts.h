#pragma once

#include <string_view>

#include "catalogue/RatePrompts.h"

namespace inkvale {

// The catalogue's RatePrompts served by this folder: the rate-the-app offer
// (RateUsControl), the star window (ChooseRatingWindow) over an element found by name, and
// the connectivity probe. Holds nothing; app/ binds one with a Binding<RatePrompts>.
class RatingRatePrompts final : public RatePrompts {
public:
    // The probe's waiting time the end-of-quest offer asks for; its answer comes too late
    // for this offer, which reads the status known before.
    static constexpr double ONLINE_CHECK_SECONDS = 1.0;

    [[nodiscard]] bool isTimeToOfferRateUs() override;
    // Starts a new check of the connectivity probe and answers its last known status.
    // Without a probe the failure is logged and the answer is offline, so the quest's own
    // rating follows instead of an offer that could not be sent.
    [[nodiscard]] bool refreshIsOnline() override;
    void showOffer(std::string_view parentName) override;
    // The parent is the first active element of that name in the loaded scenes; a missing
    // one fails as ChooseRatingWindow's absent parent does.
    void requestPlayerToRate(std::string_view parentName, std::string_view title,
                             RatingCallback onOk, RatingCallback onClose) override;
};

}  // namespace inkvale
