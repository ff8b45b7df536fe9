#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "extras/SmileEnum.h"
#include "platform/input/ElementRef.h"

namespace inkvale {

class Button;
class Element;
class TipObject;

// The tip panel both tutorials show their tips on ("Prefabs/TipsPanel"): the mascot
// "Image", the tip's "Text", the blinking frame "ButtonTip" (itself a button, so a tap on
// the marked element lands on it), the next button "ButtonNextTip" with its label "Text",
// and "SkipLearningButton". Each tutorial decides what a tap does; the panel only shows.
//
// The panel lives in the screen's tree; this object observes it, so every operation is a
// no-op once the panel is gone (its scene unloaded, the panel destroyed).
class TipsPanel {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/TipsPanel";
    // The largest font of the tip text is this share of the text area's height.
    static constexpr float TEXT_SIZE_SHARE = 0.1F;

    // Creates the panel inside `canvas`, stretched over it, and binds the skip button to
    // `skip`. GameError when the template cannot be made or lacks one of its parts (naming
    // the part).
    static std::unique_ptr<TipsPanel> build(Element& canvas, std::function<void()> skip);

    TipsPanel(const TipsPanel&) = delete;
    TipsPanel& operator=(const TipsPanel&) = delete;
    ~TipsPanel();

    // Shows a tip's face, text and frame; the next button is shown for a tip that is not
    // tappable and hidden for a tappable one, unless `nextAlways`. Returns the element the
    // frame marks. GameError naming the element when the tip's marked element is not on
    // the screen (the frame stays where it was).
    Element& present(const TipObject& tip, bool nextAlways);

    // Puts the frame exactly over `target`, wherever it sits in the screen.
    void frameOver(Element& target);
    void showNextButton(bool shown);
    void setNextLabel(std::string_view label);

    // The frame's and the next button's buttons; GameError when the panel is gone.
    [[nodiscard]] Button& frameButton() const;
    [[nodiscard]] Button& nextButton() const;
    // Removes every tap handler of the frame and the next button.
    void clearTapHandlers();

    // Destroys the panel (freed at the end of the frame).
    void destroy();
    [[nodiscard]] bool isAlive() const;
    // The panel's root, or null once it is gone.
    [[nodiscard]] Element* learnPanel() const { return isAlive() ? panel_.get() : nullptr; }

private:
    TipsPanel() = default;

    ElementRef panel_;
    ElementRef text_;
    ElementRef image_;
    ElementRef frame_;
    ElementRef next_;
    ElementRef nextLabel_;
};

}  // namespace inkvale
