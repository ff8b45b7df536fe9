#pragma once

#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class ScrollRect;

// A scroll bar's handle that shows where a scroll area stands (layout type "ScrollHandle",
// on the bar). The handle, a child of the bar, spans the bar's share that the viewport shows
// of the content and sits where the shown part lies; when everything fits it fills the bar.
// The bar only shows: drags and the wheel move the area itself.
class ScrollHandle final : public Behaviour {
public:
    // Settings: the scroll area followed, and the handle element.
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view HANDLE = "handle";

    void start() override;
    void update() override;

    // The handle's span of the bar, from the bottom (0) to the top (1), for a viewport of
    // that height, the content's height above it and the vertical position (1 the top).
    struct Span {
        float bottom = 0.0F;
        float top = 1.0F;
    };
    [[nodiscard]] static Span spanFor(float viewportHeight, float hiddenHeight, float position);

private:
    ScrollRect* scroll_ = nullptr;
    Element* handle_ = nullptr;
};

}  // namespace inkvale
