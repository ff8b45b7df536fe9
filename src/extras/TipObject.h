#pragma once

#include <memory>
#include <optional>
#include <string>

#include "extras/SmileEnum.h"

namespace inkvale {

class Element;
class ElementRef;

// One tip of a tutorial: its text, the mascot's face, the element the frame marks and,
// for a tappable tip, the element whose button the player's tap is passed on to. The two
// roles are given by name (found over the open scenes when the tip is shown) or as
// elements; an element given is held weakly, so a tip never reaches a freed element.
class TipObject {
public:
    // By name. An empty `highlightingObject` marks the target instead.
    TipObject(std::string helpText, std::optional<std::string> targetObject,
              std::string highlightingObject, float tipSleep, bool isClickableFlag,
              SmileEnum smile);
    // With the target as an element: the tip's click always clicks it. An empty
    // `highlightingObject` marks the target element itself.
    TipObject(std::string helpText, Element& targetElement, std::string highlightingObject,
              float tipSleep, bool isClickableFlag, SmileEnum smile);
    ~TipObject();
    TipObject(TipObject&&) noexcept;
    TipObject& operator=(TipObject&&) noexcept;
    TipObject(const TipObject&) = delete;
    TipObject& operator=(const TipObject&) = delete;

    // Passes the player's tap on: clicks the target element's button when one was given;
    // then, for a tappable tip with a target name, finds that element over the open
    // scenes and clicks its button. A button that takes no taps now is not clicked, as a tap
    // of the player's would not be. GameError naming the element when it cannot be found or
    // has no button.
    void click() const;

    [[nodiscard]] const std::string& getText() const { return helpText_; }
    void setText(std::string text) { helpText_ = std::move(text); }
    // Found by name when a name is set, else the element given; null when neither is there.
    [[nodiscard]] Element* getTargetObject() const;
    void setTargetObject(std::optional<std::string> name) { targetObject_ = std::move(name); }
    [[nodiscard]] Element* getHighlightingObject() const;
    void setHighlightingObject(std::string name) { highlightingObject_ = std::move(name); }
    // The name the frame's element goes by (empty when the tip marks an element given).
    [[nodiscard]] const std::string& highlightingName() const { return highlightingObject_; }
    [[nodiscard]] bool isClickable() const { return isClickableFlag_; }
    [[nodiscard]] SmileEnum getSmileValue() const { return smile_; }
    // Seconds to wait before the tip is shown.
    [[nodiscard]] float getTipAwaiting() const { return tipSleep_; }
    void setTipAwaiting(float seconds) { tipSleep_ = seconds; }

private:
    std::string helpText_;
    std::optional<std::string> targetObject_;
    std::string highlightingObject_;
    float tipSleep_ = 0.0F;
    bool isClickableFlag_ = false;
    SmileEnum smile_ = SmileEnum::defaultValue;
    std::unique_ptr<ElementRef> targetElement_;
    std::unique_ptr<ElementRef> highlightedElement_;
};

}  // namespace inkvale
