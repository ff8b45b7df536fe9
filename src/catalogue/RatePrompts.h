#pragma once

#include <functional>
#include <string_view>

namespace inkvale {

// The two prompts after a first pass (src/rating sits above this folder; app/ binds its
// RateUsControl and ChooseRatingWindow here with a Binding<RatePrompts>, tests a scripted
// one), and the connectivity refresh the rate-the-app offer waits for.
class RatePrompts {
public:
    using RatingCallback = std::function<void(int rating)>;

    virtual ~RatePrompts() = default;

    // Not rated yet and a total score of at least 450.
    [[nodiscard]] virtual bool isTimeToOfferRateUs() = 0;
    // Refreshes the connectivity status now and answers whether the game is online.
    [[nodiscard]] virtual bool refreshIsOnline() = 0;
    // The rate-the-app offer over the element of that name.
    virtual void showOffer(std::string_view parentName) = 0;
    // The star window over the element of that name; both callbacks get the stars chosen
    // (-1 for none). Throws when the window cannot be shown.
    virtual void requestPlayerToRate(std::string_view parentName, std::string_view title,
                                     RatingCallback onOk, RatingCallback onClose) = 0;
};

}  // namespace inkvale
