#pragma once

#include <functional>
#include <string_view>

#include "platform/ads/AdResult.h"
#include "platform/ads/AdShowBehaviour.h"

namespace inkvale {

class Button;
class Element;
class Slider;
class Text;

// The house ads' full-screen overlay ("Prefabs/Ads/AdOverlay"): a house ad under a
// countdown. An interstitial can be closed once its countdown has run out (finished); a
// rewarded video finishes by itself when its countdown ends, and its close button skips it
// at any time. The overlay removes itself when it ends.
class AdOverlayControl final : public AdShowBehaviour {
public:
    enum class Kind { Interstitial, Rewarded };

    static constexpr std::string_view TYPE_NAME = "AdOverlayControl";
    static constexpr std::string_view INTERSTITIAL_TITLE = "Реклама";
    static constexpr std::string_view REWARDED_TITLE = "Видео за награду";
    static constexpr std::string_view CLOSE_LABEL = "Закрыть";
    static constexpr std::string_view SKIP_LABEL = "Пропустить";

    // Child paths below the overlay's root.
    static constexpr std::string_view TITLE_PATH = "Panel/AdTitle";
    static constexpr std::string_view COUNTDOWN_PATH = "Panel/Countdown";
    static constexpr std::string_view PROGRESS_PATH = "Panel/Progress";
    static constexpr std::string_view CLOSE_PATH = "Panel/CloseButton";
    static constexpr std::string_view CLOSE_LABEL_PATH = "Panel/CloseButton/Text";
    static constexpr std::string_view TEST_BADGE_PATH = "Panel/TestBadge";

    // Starts the countdown from the current frame time. `ended` is called once. GameError
    // naming the missing child when the template lacks one.
    void begin(Kind kind, double seconds, bool testMode, Ended ended);

    void update() override;

    // The whole seconds left on the countdown, rounded up.
    [[nodiscard]] int secondsLeft() const;

private:
    void refresh();
    Element& child(std::string_view path) const;

    Kind kind_ = Kind::Interstitial;
    double endTime_ = 0.0;
    double seconds_ = 0.0;
    Text* countdown_ = nullptr;
    Slider* progress_ = nullptr;
    Button* close_ = nullptr;
    Text* closeLabel_ = nullptr;
};

}  // namespace inkvale
