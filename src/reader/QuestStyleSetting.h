#pragma once

#include <exception>
#include <string_view>

#include "QuestReaderControls.h"
#include "ReaderStyle.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Element;

// The reader's colour style (layout type "QuestStyleSetting"): when the scene starts it
// applies the style stored under QUEST_STYLE to the text panel, the answers area, the
// scroll bar, the icon strip, the items area and the screen's buttons (beyond the style
// table: the settings panel, the dialogs and toasts, the story's named colours and the page
// arrows while off), and "ChangeStyleBut"
// moves on to the next one: default, night, day, default. Each change is stored and the
// reader rebuilds its answer buttons and items with the style's templates.
//
// A reader scene that lacks one of the elements cannot be styled: the player is told, and
// confirming ends the run with ERROR, which takes the game back to the main menu.
class QuestStyleSetting final : public Behaviour {
public:
    // The number of the style applied last (kept for the process).
    [[nodiscard]] static int currentStyle();

    void start() override;

    // Applies the style after the one applied last and stores its number. A failure is
    // logged with report and passed on.
    void changeStyleClicked();

    // The reader's settings panel, and the pictures its parts are painted by.
    static constexpr std::string_view SETTINGS_PANEL = "SettingsPanel";
    static constexpr std::string_view PANEL_SPRITE = "Images/ui/dialog_panel";
    static constexpr std::string_view NO_BUTTON_SPRITE = "Images/ui/button_secondary";
    static constexpr std::string_view YES_BUTTON_SPRITE = "Images/ui/button_primary";
    // The reading frame's labels over the text.
    static constexpr std::string_view QUEST_TITLE = "QuestTitle";
    static constexpr std::string_view PAGE_INDICATOR = "PageIndicator";

private:
    void setUp();
    // Paints a panel and everything on it in the style's panel colours.
    static void paintPanel(Element& element, const ReaderStyle& style);
    void applyStyle(const ReaderStyle& style);
    void failSetUp(const std::exception& failure);

    QuestReaderControls* mqr_ = nullptr;
    Element* textWindow_ = nullptr;
    Element* descriptionText_ = nullptr;
    Element* panelItemsParent_ = nullptr;
    Element* buttonsParent_ = nullptr;
    Element* scrollbarButtons_ = nullptr;
    Element* changeStyleBut_ = nullptr;
    Element* prevPage_ = nullptr;
    Element* nextPage_ = nullptr;
    Element* itemsButton_ = nullptr;
    Element* settingsButton_ = nullptr;
    Element* visibleIconsParent_ = nullptr;
};

}  // namespace inkvale
