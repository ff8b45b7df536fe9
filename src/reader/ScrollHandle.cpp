#include "ScrollHandle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/ScrollRect.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/BehaviourSettings.h"

namespace inkvale {

namespace {

// A handle shorter than this share of the bar would be too small to see.
constexpr float MIN_HANDLE_SHARE = 0.1F;

}  // namespace

void ScrollHandle::start() {
    // Only a picture of the scroll: a screen whose bar or area has gone reads on without it.
    try {
        Element* scroll = settings().element(SCROLL);
        Element* handle = settings().element(HANDLE);
        ScrollRect* area = scroll != nullptr ? scroll->get<ScrollRect>() : nullptr;
        if (area == nullptr || handle == nullptr) {
            throw GameError("the scroll handle on " + element().name() +
                            " needs a scroll area with a ScrollRect ('scroll') and a handle "
                            "('handle')");
        }
        scroll_ = area;
        handle_ = handle;
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during setting up the scroll handle", failure);
    }
}

void ScrollHandle::update() {
    if (scroll_ == nullptr || handle_ == nullptr || handle_->isDestroyed()) {
        return;
    }
    const Element* viewport = scroll_->viewport();
    const float viewportHeight =
        viewport != nullptr ? viewport->rect().height : scroll_->element().rect().height;
    const Span span =
        spanFor(viewportHeight, scroll_->hiddenHeight(), scroll_->verticalNormalizedPosition());
    // Asking to edit lays the screen out again, so only a moved handle does.
    const RectTransform& now = handle_->rectTransform();
    if (now.anchorMin().y == span.bottom && now.anchorMax().y == span.top) {
        return;
    }
    RectTransform& rect = handle_->editRectTransform();
    rect.setAnchorMin(Vec2{rect.anchorMin().x, span.bottom});
    rect.setAnchorMax(Vec2{rect.anchorMax().x, span.top});
}

ScrollHandle::Span ScrollHandle::spanFor(float viewportHeight, float hiddenHeight, float position) {
    if (viewportHeight <= 0.0F || hiddenHeight <= 0.0F) {
        return Span{};
    }
    const float share =
        std::max(MIN_HANDLE_SHARE, viewportHeight / (viewportHeight + hiddenHeight));
    const float bottom = (1.0F - share) * std::clamp(position, 0.0F, 1.0F);
    return Span{bottom, bottom + share};
}

}  // namespace inkvale
