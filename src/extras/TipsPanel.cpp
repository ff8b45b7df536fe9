/*
 * Builds the tip panel from its template and fills it with one tip at a time. build() finds the
 * parts once and keeps them as ElementRefs; later calls go through these again, because the panel
 * belongs to the element tree and can disappear between calls. When it is gone, frameOver(),
 * showNextButton(), clearTapHandlers() and destroy() return quietly, while calls that need a
 * component throw GameError.
 */
#include "TipsPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "extras/SmileProvider.h"
#include "extras/TipObject.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Layout.h"
#include "platform/elements/Text.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

Element& part(Element& panel, std::string_view path) {
    Element* found = panel.findPath(path);
    if (found == nullptr) {
        throw GameError("The tip panel " + std::string(TipsPanel::TEMPLATE) + " has no '" +
                        std::string(path) + "'");
    }
    return *found;
}

// Layout is run from the topmost element, so that the sizes of all ancestors are settled before a
// rect is read.
Element& rootOf(Element& element) {
    Element* root = &element;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return *root;
}

// A destroyed element is freed only at the end of the frame, so the reference may still yield it;
// the isDestroyed() test makes it count as gone.
template <class T>
T& componentOf(const ElementRef& ref, std::string_view what) {
    Element* element = ref.get();
    T* component = element != nullptr && !element->isDestroyed() ? element->get<T>() : nullptr;
    if (component == nullptr) {
        throw GameError("The tip panel's " + std::string(what) + " is gone");
    }
    return *component;
}

}  // namespace

// Drops only the references: the panel stays in the tree until destroy() is called or its scene
// goes.
TipsPanel::~TipsPanel() = default;

std::unique_ptr<TipsPanel> TipsPanel::build(Element& canvas, std::function<void()> skip) {
    Element& panel = ObjectCreateUtil::simplePrefabInstantiate(TEMPLATE, &canvas, true);
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<TipsPanel> built(new TipsPanel());
    try {
        built->panel_.reset(&panel);
        built->text_.reset(&part(panel, "Card/Text"));
        built->image_.reset(&part(panel, "Card/Image"));
        built->frame_.reset(&part(panel, "ButtonTip"));
        built->next_.reset(&part(panel, "ButtonNextTip"));
        built->nextLabel_.reset(&part(panel, "ButtonNextTip/Text"));
        Element& skipButton = part(panel, "SkipLearningButton");
        // Checked now so that a template without these buttons fails in build() and not at the
        // first tip.
        for (const ElementRef* ref : {&built->frame_, &built->next_}) {
            componentOf<Button>(*ref, ref->get()->name());
        }
        Button* skipTap = skipButton.get<Button>();
        if (skipTap == nullptr) {
            throw GameError("The tip panel's SkipLearningButton has no button");
        }
        skipTap->addClickHandler(std::move(skip));
        // The text's largest size follows its area, which the layout gives it.
        Layout::run(rootOf(panel));
        Text& text = componentOf<Text>(built->text_, "Text");
        text.bestFit = true;
        // Needs the layout run above, or the height would not be settled. A text area 258 high
        // gives 25.8, cut to a largest size of 25.
        text.bestFitMaxSize =
            static_cast<int>(std::floor(built->text_.get()->localRect().height * TEXT_SIZE_SHARE));
    } catch (...) {
        // The panel is already in the canvas, and releasing `built` would not remove it, so a
        // failed build takes it out before passing the error on.
        panel.destroy();
        throw;
    }
    return built;
}

bool TipsPanel::isAlive() const {
    const Element* panel = panel_.get();
    return panel != nullptr && !panel->isDestroyed();
}

// The order matters on failure: the face and next button change before the marked element is
// looked up, the text only after. If the element is missing, the frame and text still belong to
// the previous tip.
Element& TipsPanel::present(const TipObject& tip, bool nextAlways) {
    componentOf<Image>(image_, "Image").sprite = SmileProvider::getSmileSprite(tip.getSmileValue());
    showNextButton(nextAlways || !tip.isClickable());
    Element* marked = tip.getHighlightingObject();
    if (marked == nullptr) {
        const std::string& name = tip.highlightingName();
        throw GameError("The element '" + (name.empty() ? std::string("<given>") : name) +
                        "' the tip marks is not on the screen");
    }
    frameOver(*marked);
    componentOf<Text>(text_, "Text").text = tip.getText();
    return *marked;
}

void TipsPanel::frameOver(Element& target) {
    Element* frame = frame_.get();
    if (!isAlive() || frame == nullptr || frame->parent() == nullptr) {
        return;
    }
    // Rects are canvas space, so the frame finds the target across panels and scenes.
    Layout::run(rootOf(target));
    // The target and the frame may sit under different roots, so both trees are laid out before
    // either rect is read.
    Layout::run(rootOf(*frame));
    const Rect area = target.rect();
    const Rect parent = frame->parent()->rect();
    RectTransform& transform = frame->editRectTransform();
    // With both anchors at the parent's lower left corner, the offsets are plain distances from
    // it. A target from x 300 to 400 in a parent starting at x 100 gets offsets 200 and 300.
    transform.setAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    transform.setOffsetMin({area.x - parent.x, area.y - parent.y});
    transform.setOffsetMax({area.xMax() - parent.x, area.yMax() - parent.y});
}

void TipsPanel::showNextButton(bool shown) {
    if (Element* next = next_.get(); isAlive() && next != nullptr) {
        next->setActive(shown);
    }
}

void TipsPanel::setNextLabel(std::string_view label) {
    componentOf<Text>(nextLabel_, "ButtonNextTip/Text").text = std::string(label);
}

Button& TipsPanel::frameButton() const {
    return componentOf<Button>(frame_, "ButtonTip");
}

Button& TipsPanel::nextButton() const {
    return componentOf<Button>(next_, "ButtonNextTip");
}

void TipsPanel::clearTapHandlers() {
    // Needed first, because frameButton() and nextButton() throw once the panel is gone. The skip
    // button's handler is left in place.
    if (!isAlive()) {
        return;
    }
    frameButton().removeAllClickHandlers();
    nextButton().removeAllClickHandlers();
}

void TipsPanel::destroy() {
    // A repeated call does nothing, since isAlive() is already false for a destroyed panel.
    if (isAlive()) {
        panel_.get()->destroy();
    }
}

}  // namespace inkvale
