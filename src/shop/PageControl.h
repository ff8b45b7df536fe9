#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;

// The shop's three tabs (layout type "PageControl", settings adPage, inkPage and moneyPage:
// the page elements, each with children "Tab", "Text" and "Panel"). A tap on a page's tab
// shows that page's panel and raises its tab; the other pages go back to their default look.
class PageControl final : public Behaviour {
public:
    static constexpr std::string_view TYPE = "PageControl";
    static constexpr std::string_view SELECTED = "Images/Interface/Shop/page_selected";
    static constexpr std::string_view NORMAL = "Images/Interface/Shop/page_default";
    static constexpr std::string_view TAB = "Tab";
    static constexpr std::string_view TEXT = "Text";
    static constexpr std::string_view PANEL = "Panel";
    // How much taller the selected tab stands.
    static constexpr float SELECTED_HEIGHT_SCALE = 1.6F;

    // Binds each page's tab to pageClicked with that page.
    void start() override;

    // The page selected, every other page set to default. A page that lacks a part is
    // skipped with the error logged.
    void pageClicked(Element& page);
    static void setDefaultPage(Element& page);
    static void setSelectedPage(Element& page);

    // The pages in index order (1 to 3), null where the layout gave none.
    [[nodiscard]] std::array<Element*, 3> pages() const;
};

}  // namespace inkvale
