#pragma once

#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Animator;
class Button;
class CanvasGroup;
class Text;

// The opening of the start quest (layout type "TextAnimationControl", on the dark panel
// "TextPanel"): the opening lines fade in one by one on "StartingText"; a tap on the panel
// fades the line out and brings the next. A tap while a line is still fading in is kept and
// carried out once it is fully shown. After the last line the panel goes ("hide") and takes
// no more taps, uncovering the quest below.
class TextAnimationControl final : public Behaviour {
public:
    // Seconds, whatever the names say: a line takes from 1 to 3 to fade in, and 1 to fade out.
    static constexpr float APPEAR_TIME_MS = 3.0F;
    static constexpr float HIDE_TIME_MS = 1.0F;
    static constexpr std::string_view STARTING_TEXT = "StartingText";
    static constexpr std::string_view FLASH_FLAG = "flash";
    static constexpr std::string_view HIDE_FLAG = "hide";

    void start() override;
    void update() override;

    // The tap on the dark panel.
    void blackPanelClicked();

    // --- Reading (tests) --------------------------------------------------------------
    [[nodiscard]] float timeCounter() const { return timeCounter_; }
    [[nodiscard]] bool hiding() const { return hiding_; }
    [[nodiscard]] bool animationInProgress() const { return animationInProgress_; }
    [[nodiscard]] bool panelClicked() const { return panelClicked_; }
    [[nodiscard]] bool finished() const { return finished_; }

private:
    void startHiding();
    void setAlpha(float alpha);

    Text* textObj_ = nullptr;
    Animator* animator_ = nullptr;
    float timeCounter_ = 1.0F;
    bool hiding_ = false;
    bool animationInProgress_ = false;
    bool panelClicked_ = false;
    bool firstClick_ = true;
    bool finished_ = false;
};

}  // namespace inkvale
