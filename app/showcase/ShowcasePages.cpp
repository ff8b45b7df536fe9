/*
 * Turns the pages of a text and keeps its label and two buttons in step. start() finds the
 * components by path, then both buttons go through turn(), which changes shownPage and calls
 * update(). The text itself holds the page state, so update() derives everything from it anew.
 */
#include "ShowcasePages.h"

#include <algorithm>
#include <string>

#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"

namespace inkvale {

namespace {

template <class T>
T& need(Element& from, const char* path) {
    Element* found = from.findPath(path);
    T* component = found != nullptr ? found->get<T>() : nullptr;
    if (component == nullptr) {
        throw GameError("ShowcasePages on '" + from.name() + "': no " + path + " with the " +
                        "component it needs");
    }
    return *component;
}

}  // namespace

void ShowcasePages::start() {
    page_ = &need<Text>(element(), "PageText");
    label_ = &need<Text>(element(), "PageRow/PageLabel");
    previous_ = &need<Button>(element(), "PageRow/PrevButton");
    next_ = &need<Button>(element(), "PageRow/NextButton");
    previous_->addClickHandler([this] { turn(-1); });
    next_->addClickHandler([this] { turn(1); });
    update();
}

void ShowcasePages::turn(int by) {
    // std::clamp needs an upper bound no lower than the lower one, hence the max for a page count
    // of 0. With 3 pages, page 3 plus 1 gives 4 and is cut back to 3.
    page_->shownPage = std::clamp(page_->shownPage + by, 1, std::max(1, page_->pageCount));
    update();
}

void ShowcasePages::update() {
    // The page count comes from the text pass, which runs after the layout each frame.
    const std::string shown =
        "Страница " + std::to_string(page_->shownPage) + " из " + std::to_string(page_->pageCount);
    if (label_->text != shown) {
        label_->text = shown;
    }
    // With a single page both conditions are false, so both buttons are off.
    previous_->interactable = page_->shownPage > 1;
    next_->interactable = page_->shownPage < page_->pageCount;
}

}  // namespace inkvale
