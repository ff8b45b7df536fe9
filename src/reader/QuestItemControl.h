#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "QuestReaderControls.h"
#include "platform/scenes/Behaviour.h"

namespace inkvale {

class Button;
class Element;
class LayoutElement;

// The reader's items panel (layout type "QuestItemControl"): the grid "PanelItems" lists
// the items held, three to a row, and its parent "PanelItemsParent" slides between the
// closed height (that of the icon strip "VisibleIconsParent") and the height the listed
// rows need. "ItemsButton" opens and closes it and is clickable only while items are
// listed; "SettingsButton" shows and hides the settings panel "CanvasSettings". While the
// text area changes size the reader keeps the page the player was reading.
//
// The reader reaches the panel of the open scene through the static operations; without
// one they log the error with report and do nothing else.
class QuestItemControl final : public Behaviour {
public:
    static constexpr int COLUMNS_COUNT = 3;
    static constexpr std::string_view ITEM_PREFAB = "Prefabs/QuestStyle/Item_";
    // An item row's height as a share of the canvas height.
    static constexpr float ITEM_HEIGHT_SHARE = 0.06F;
    // The grid's gap between cells and its padding, as the height and cell arithmetic
    // counts them.
    static constexpr float CELL_SPACING = 10.0F;
    static constexpr float VERTICAL_PADDING = 20.0F;
    static constexpr float HORIZONTAL_PADDING = 30.0F;
    // Within this the panel counts as arrived and is left alone.
    static constexpr float ARRIVAL_TOLERANCE = 0.1F;
    // Sliding speed: the screen's dots per inch divided by this, per frame.
    static constexpr float DPI_PER_SPEED = 6.0F;

    // Replaces the listed items by one entry per line, made from the template of the
    // stored style, and sets the open height to the rows they fill.
    static void updateItemsToShow(std::span<const std::string> lines);
    // Removes every listed item; the open height becomes the closed one.
    static void clearAllItems();
    // Opens or closes the panel (remembering the page shown, to keep it after the move).
    static void buttonOpenItemsClicked();
    // Shows or hides the settings panel.
    static void buttonOpenSettingsClicked();

    // The panel of the open reader scene, or null.
    [[nodiscard]] static QuestItemControl* current();

    [[nodiscard]] bool isOpen() const { return isOpen_; }
    [[nodiscard]] float buttonHeight() const { return buttonHeight_; }
    [[nodiscard]] float itemHeight() const { return itemHeight_; }
    [[nodiscard]] float currentOpenedHeight() const { return currentOpenedHeight_; }
    [[nodiscard]] float animationSpeed() const { return animationSpeed_; }

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // Finds the elements and sizes the grid, once; the reader may list items before this
    // behaviour's own start.
    void setUpOnce();
    void setUp();
    void clearItems();
    void listItems(std::span<const std::string> lines);
    void toggle();
    void setPanelHeight(float height);

    Element* panelItems_ = nullptr;
    LayoutElement* parentLayoutElement_ = nullptr;
    Button* button_ = nullptr;
    QuestReaderControls* mqr_ = nullptr;
    float buttonHeight_ = 0.0F;
    float itemHeight_ = 0.0F;
    float currentOpenedHeight_ = 0.0F;
    float animationSpeed_ = 0.0F;
    bool isOpen_ = true;
    bool setUpDone_ = false;
    std::optional<QuestReaderControls::PageData> textPageDataBeforeMove_;
};

}  // namespace inkvale
