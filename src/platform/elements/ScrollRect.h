#pragma once

#include "platform/elements/Component.h"

namespace inkvale {

class Element;

// A scrollable area. The layout pass places the content (a descendant, usually with a
// ContentSizeFitter) against the viewport (this element unless set) by the vertical
// normalized position: 1 puts the content's top at the viewport's top, 0 its bottom at the
// viewport's bottom. A content no taller than the viewport sits at the top.
class ScrollRect final : public Component {
public:
    [[nodiscard]] bool affectsLayout() const override { return true; }
    // Observed, not owned. Only compared with the elements the layout pass walks, so a
    // content freed meanwhile is never read through this pointer.
    [[nodiscard]] Element* content() const { return content_; }
    void setContent(Element* content);
    [[nodiscard]] Element* viewport() const { return viewport_; }
    void setViewport(Element* viewport);

    [[nodiscard]] bool vertical() const { return vertical_; }
    void setVertical(bool value);

    [[nodiscard]] float verticalNormalizedPosition() const { return position_; }
    // Clamped to 0..1.
    void setVerticalNormalizedPosition(float value);
    void scrollToTop() { setVerticalNormalizedPosition(1.0F); }

    // How much taller than the viewport the content was at the last layout pass, in
    // canvas pixels (0 when it fits): the distance between positions 1 and 0.
    [[nodiscard]] float hiddenHeight() const { return hiddenHeight_; }

private:
    friend class Layout;

    Element* content_ = nullptr;
    Element* viewport_ = nullptr;
    float position_ = 1.0F;
    float hiddenHeight_ = 0.0F;
    bool vertical_ = true;
};

}  // namespace inkvale
