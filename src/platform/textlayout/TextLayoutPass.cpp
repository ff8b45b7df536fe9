/*
 * Walks an element tree from the top down and lays out each enabled Text it reaches in its current
 * local rect. The layout and its caches live in a LabelLayoutState stored on the Text, so the pass
 * itself holds only the metrics. A single flag handed down the walk records whether a preferred
 * height changed, and that flag decides whether run() repeats both passes.
 */
#include "platform/textlayout/TextLayoutPass.h"

#include <algorithm>

#include "platform/GameError.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/Element.h"
#include "platform/elements/Layout.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/Text.h"
#include "platform/textlayout/LabelInputs.h"
#include "platform/textlayout/LabelLayoutState.h"

namespace inkvale {

namespace {

// The state the pass keeps on a text, made (again) when it has none or one made with
// other metrics.
LabelLayoutState& stateOf(Text& text, FontMetrics& metrics) {
    // The cast gives null both for a text without state and for one holding another kind of state;
    // either is replaced.
    auto* state = dynamic_cast<LabelLayoutState*>(text.layoutState.get());
    if (state == nullptr || &state->metrics() != &metrics) {
        auto fresh = std::make_unique<LabelLayoutState>(metrics);
        // The raw pointer is taken before the move, which leaves `fresh` null.
        state = fresh.get();
        text.layoutState = std::move(fresh);
    }
    return *state;
}

bool fitsHeightToText(const Element& element) {
    const auto* fitter = element.get<ContentSizeFitter>();
    return fitter != nullptr && fitter->enabled() &&
           fitter->verticalFit() == ContentSizeFitter::FitMode::PreferredSize;
}

}  // namespace

TextLayoutPass::TextLayoutPass(FontMetrics& metrics) : metrics_(&metrics) {}

bool TextLayoutPass::run(Element& root) {
    // Must come first: labels are measured at the widths this gives them.
    const bool laidOut = Layout::run(root);
    if (!layoutTexts(root)) {
        return laidOut;
    }
    Layout::run(root);
    // Widths do not depend on the heights just set, so one more text pass settles it; a
    // height it still changes waits for the next frame.
    layoutTexts(root);
    return true;
}

bool TextLayoutPass::layoutTexts(Element& root) {
    bool resized = false;
    if (root.isActiveInHierarchy() && !root.isDestroyed()) {
        walk(root, resized);
    }
    return resized;
}

void TextLayoutPass::walk(Element& element, bool& resized) {
    // A missing or disabled Text skips only this element's label; its children are still visited.
    if (Text* text = element.get<Text>(); text != nullptr && text->enabled()) {
        layoutLabel(element, *text, resized);
    }
    element.forEachChild([&](Element& child) {
        // Checking the child's own flag is enough, since the walk only gets here through active
        // ancestors.
        if (child.activeSelf() && !child.isDestroyed()) {
            walk(child, resized);
        }
    });
}

void TextLayoutPass::layoutLabel(Element& element, Text& text, bool& resized) {
    const Rect rect = element.localRect();
    const LabelInputs inputs = LabelInputs::of(text, rect.width, rect.height);
    LabelLayoutState& state = stateOf(text, *metrics_);
    if (fitsHeightToText(element)) {
        const float height = state.measuredHeight(inputs);
        auto* layoutElement = element.get<LayoutElement>();
        if (layoutElement == nullptr) {
            layoutElement = &element.add<LayoutElement>();
        }
        // Exact comparison of floats settles here, because measuredHeight() returns the same
        // stored value while its inputs stay the same.
        if (layoutElement->preferredHeight() != height) {
            layoutElement->setPreferredHeight(height);
            resized = true;
            // Its rect is about to change: lay it out once it has the new one.
            return;
        }
    }
    const TextLayoutResult& result = state.layout(inputs);
    // At least one page, since the clamp below needs an upper bound no smaller than 1. With three
    // pages, a shown page of 5 becomes 3.
    text.pageCount =
        inputs.pageMode ? static_cast<int>(std::max<std::size_t>(result.pageCount(), 1)) : 1;
    text.shownPage = std::clamp(text.shownPage, 1, text.pageCount);
    // `result` is still valid here, as finding the mark's page uses a separate TextLayout.
    text.markPage = state.markPage(inputs, result);
}

float TextLayoutPass::preferredHeight(Element& textElement, float width) {
    Text* text = textElement.get<Text>();
    if (text == nullptr) {
        throw GameError("Cannot measure the text height of element '" + textElement.name() +
                        "': it has no Text");
    }
    // The height of 0 has no effect on measuring. The measure shares the label's single cache
    // slot, so asking at another width replaces the one kept.
    return stateOf(*text, *metrics_).measuredHeight(LabelInputs::of(*text, width, 0.0F));
}

const TextLayoutResult* TextLayoutPass::result(const Text& text) {
    // Also null when the text has only been measured, because measuring leaves no layout to draw.
    const auto* state = dynamic_cast<const LabelLayoutState*>(text.layoutState.get());
    return state != nullptr ? state->result() : nullptr;
}

}  // namespace inkvale
