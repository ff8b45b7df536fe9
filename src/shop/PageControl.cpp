/*
 * Switches the shop between its pages by restyling the tabs and showing one panel at a time.
 * Binding in start leads each tab's click to pageClicked, which resets the other pages and then
 * selects the tapped one, both through setLook. Failures are caught page by page, so a broken page
 * does not keep the others from working.
 */
#include "shop/PageControl.h"

#include <exception>
#include <string>

#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

// Turns a missing child into an exception naming the page and the part, which start and
// pageClicked catch and log.
Element& partOf(Element& page, std::string_view name) {
    Element* found = page.findIncludingInactive(name);
    if (found == nullptr) {
        throw GameError("Shop page " + page.name() + " has no " + std::string(name));
    }
    return *found;
}

// Applies both looks, so selecting and resetting a page always touch the same properties. The Tab,
// Text and Panel elements are required, while a Tab without an Image or a Text without a Text
// component just skips that step.
void setLook(Element& page, bool selected) {
    Element& tab = partOf(page, PageControl::TAB);
    // Only the height changes: 1.6 when selected, back to 1.0 otherwise.
    tab.editRectTransform().setScale({1.0F, selected ? PageControl::SELECTED_HEIGHT_SCALE : 1.0F});
    if (Image* image = tab.get<Image>()) {
        image->sprite = std::string(selected ? PageControl::SELECTED : PageControl::NORMAL);
    }
    if (Text* label = partOf(page, PageControl::TEXT).get<Text>()) {
        label->bold = selected;
    }
    partOf(page, PageControl::PANEL).setActive(selected);
}

}  // namespace

std::array<Element*, 3> PageControl::pages() const {
    return {settings().element("adPage"), settings().element("inkPage"),
            settings().element("moneyPage")};
}

void PageControl::start() {
    for (Element* page : pages()) {
        if (page == nullptr) {
            continue;
        }
        try {
            Button* button = partOf(*page, TAB).get<Button>();
            if (button == nullptr) {
                throw GameError("Shop page " + page->name() + ": its Tab has no button");
            }
            // The handler keeps raw pointers to this control and the page, so both must live as
            // long as the button can be clicked.
            button->addClickHandler([this, page] { pageClicked(*page); });
        } catch (const std::exception& failure) {
            SimpleLogger::Error("Error during binding shop tabs", failure);
        }
    }
}

void PageControl::pageClicked(Element& page) {
    for (Element* other : pages()) {
        // The tapped page is left out here and styled last, so its panel is not hidden first when
        // it is tapped again.
        if (other == nullptr || other == &page) {
            continue;
        }
        try {
            setDefaultPage(*other);
        } catch (const std::exception& failure) {
            SimpleLogger::Error("Error during switching shop pages", failure);
        }
    }
    try {
        setSelectedPage(page);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during switching shop pages", failure);
    }
}

void PageControl::setDefaultPage(Element& page) {
    setLook(page, false);
}

void PageControl::setSelectedPage(Element& page) {
    setLook(page, true);
}

}  // namespace inkvale
