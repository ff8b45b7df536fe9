/*
 * Turns a tap on a rich-text label into opening one web page. start() finds the label and puts a
 * click handler on its button; that handler passes the last pointer position to tapAt(), which
 * checks the open scene, asks linkAt() for the id drawn at the point and opens the matching page.
 * linkAt() finds nothing until start() has set the label and a layout result with at least one
 * page exists.
 */
#include "RichTextLinkHandler.h"

#include <algorithm>
#include <exception>

#include "platform/GameError.h"
#include "platform/UrlOpener.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/input/InputSystem.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "platform/text/TextLayoutTypes.h"
#include "platform/textlayout/TextLayoutPass.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

#ifndef INKVALE_SOCIAL_PAGE_1
#error "INKVALE_SOCIAL_PAGE_1 is a build setting (src/extras/CMakeLists.txt)"
#endif

namespace inkvale {

namespace {

// The position in this list picks the page: "id_2" is found at index 1 and opens entry 1 of
// socialPages(), so both lists must keep the same order and length.
constexpr std::array<std::string_view, 3> LINK_IDS{"id_1", "id_2", "id_3"};

}  // namespace

const std::array<std::string_view, 3>& RichTextLinkHandler::socialPages() {
    static constexpr std::array<std::string_view, 3> PAGES{
        INKVALE_SOCIAL_PAGE_1, INKVALE_SOCIAL_PAGE_2, INKVALE_SOCIAL_PAGE_3};
    return PAGES;
}

void RichTextLinkHandler::start() {
    label_ = element().get<Text>();
    if (label_ == nullptr) {
        throw GameError("RichTextLinkHandler on '" + element().name() + "' has no text");
    }
    label_->raycastTarget = true;
    Button* button = element().get<Button>();
    if (button == nullptr) {
        button = &element().add<Button>();
    }
    button->addClickHandler([this] {
        if (!InputSystem::exists()) {
            return;
        }
        const Vec2 point = InputSystem::current().lastPointerPosition();
        tapAt(point.x, point.y);
    });
}

std::optional<std::string> RichTextLinkHandler::linkAt(float x, float y) const {
    if (label_ == nullptr) {
        return std::nullopt;
    }
    const TextLayoutResult* layout = TextLayoutPass::result(*label_);
    if (layout == nullptr || layout->pageCount() == 0) {
        return std::nullopt;
    }
    const Rect area = element().rect();
    if (!area.contains(x, y)) {
        return std::nullopt;
    }
    // shownPage counts from 1, the layout's pages from 0. With two pages, shownPage 3 gives min(2,
    // 1) = 1, and 0 or less gives page 0.
    const std::size_t page = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(label_->shownPage, 1)) - 1, layout->pageCount() - 1);
    // Makes the point relative to the label, with y measured down from its top edge: when yMax is
    // 300, a tap at y 280 becomes 20.
    return layout->linkAt(page, x - area.x, area.yMax() - y);
}

void RichTextLinkHandler::tapAt(float x, float y) const {
    if (SceneControl::pausingScene() != TScenes::ScenarioScene) {
        return;
    }
    const std::optional<std::string> link = linkAt(x, y);
    if (!link) {
        return;
    }
    const auto found = std::find(LINK_IDS.begin(), LINK_IDS.end(), *link);
    if (found == LINK_IDS.end()) {
        return;
    }
    const std::string_view page = socialPages()[static_cast<std::size_t>(found - LINK_IDS.begin())];
    try {
        UrlOpener::open(page);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The letter's link " + *link + " could not be opened", failure);
    }
}

void RichTextLinkHandler::attachTo(Element& label) {
    // A second handler on the label would add its own click handler to the same button, and one
    // tap would open the page twice.
    if (label.get<RichTextLinkHandler>() != nullptr) {
        return;
    }
    label.add<RichTextLinkHandler>();
    SceneManager::current().wake(label);
}

}  // namespace inkvale
