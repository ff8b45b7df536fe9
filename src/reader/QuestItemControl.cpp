/*
 * Runs the items panel through static operations that find the live instance in state held by the
 * current Process. The item operations make sure setup has run before they touch the instance,
 * whichever of them comes first. Listing and clearing only set the height wanted when open, and a
 * toggle only flips the wanted state; update then moves the layout's minimum height a step per
 * frame. When a move ends, update gives the reader the page data that toggle took before it began.
 */
#include "QuestItemControl.h"

#include <cmath>
#include <exception>
#include <memory>

#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/Text.h"
#include "platform/input/InputSystem.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "ui/ErrorUtil.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

// Dots per inch of a screen at one physical pixel per density-independent pixel.
constexpr float BASE_DPI = 160.0F;

// The panel of the open reader scene; the life token tells a freed one.
struct ItemPanelState {
    QuestItemControl* control = nullptr;
    std::weak_ptr<const int> life;
};

ItemPanelState& panelState() {
    return Process::current().state<ItemPanelState>();
}

// A density of 2 gives 320; without an input system the base of 160 stands in, so the sliding
// speed is not zero.
float screenDpi() {
    return InputSystem::exists() ? BASE_DPI * InputSystem::current().density() : BASE_DPI;
}

Element* findElement(std::string_view name) {
    return SceneManager::current().find(name);
}

// Passes null through, so a missing element and a missing component both come out as null and one
// check by the caller covers them.
template <class T>
T* componentOf(Element* element) {
    return element == nullptr ? nullptr : element->get<T>();
}

}  // namespace

QuestItemControl* QuestItemControl::current() {
    const ItemPanelState& state = panelState();
    // The order matters: the life token is checked before the pointer is followed, because
    // isBehaviourDestroyed on a freed panel would read freed memory.
    if (state.control == nullptr || state.life.expired() || state.control->isBehaviourDestroyed()) {
        return nullptr;
    }
    return state.control;
}

void QuestItemControl::updateItemsToShow(std::span<const std::string> lines) {
    QuestItemControl* control = current();
    if (control != nullptr) {
        control->setUpOnce();
        control->listItems(lines);
        return;
    }
    // With no panel this logs its own error and the loop adds one per line, so two lines leave
    // three errors in the log.
    clearAllItems();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SimpleLogger::Error("Attempt to add item to ui with null panel items");
    }
}

void QuestItemControl::clearAllItems() {
    QuestItemControl* control = current();
    if (control == nullptr) {
        SimpleLogger::Error("Attempt to clear items with null panel items");
        return;
    }
    control->setUpOnce();
    control->clearItems();
}

void QuestItemControl::buttonOpenItemsClicked() {
    QuestItemControl* control = current();
    if (control == nullptr) {
        SimpleLogger::Error("Attempt to open items with null panel items");
        return;
    }
    control->setUpOnce();
    control->toggle();
}

void QuestItemControl::buttonOpenSettingsClicked() {
    try {
        Element* settings = findElement("CanvasSettings");
        ErrorUtil::isNotNull(settings, "CanvasSettings not found");
        auto* animator = settings->get<Animator>();
        ErrorUtil::isNotNull(animator, "CanvasSettings has no animator");
        // PanelShowingGate follows a flag of this same name by default, so renaming it here means
        // changing it there too.
        animator->setBool("isShowing", !animator->getBool("isShowing"));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during switching quest settings panel", failure);
    }
}

void QuestItemControl::onEnable() {
    // The panel enabled last takes the place of an earlier one.
    ItemPanelState& state = panelState();
    state.control = this;
    state.life = lifeToken();
}

void QuestItemControl::start() {
    setUpOnce();
}

void QuestItemControl::onDestroy() {
    ItemPanelState& state = panelState();
    // A panel that has already been replaced must not clear the entry of its successor, which may
    // have been enabled before this one is destroyed.
    if (state.control == this) {
        state.control = nullptr;
        state.life.reset();
    }
}

void QuestItemControl::setUpOnce() {
    if (setUpDone_) {
        return;
    }
    // Set before the attempt, so a failed setup is logged once and not tried again. Members found
    // before the failure keep their values and the others stay null, which is why later methods
    // test them.
    setUpDone_ = true;
    try {
        setUp();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during initialize quest items panel.", failure);
    }
}

void QuestItemControl::setUp() {
    // The lookups come before the changes, so one that fails leaves no click handler added and no
    // size set.
    panelItems_ = findElement("PanelItems");
    ErrorUtil::isNotNull(panelItems_, "PanelItems not found");
    auto* grid = panelItems_->get<GridLayoutGroup>();
    ErrorUtil::isNotNull(grid, "PanelItems has no grid layout");
    parentLayoutElement_ = componentOf<LayoutElement>(findElement("PanelItemsParent"));
    ErrorUtil::isNotNull(parentLayoutElement_, "PanelItemsParent layout element not found");
    Element* itemsButton = findElement("ItemsButton");
    button_ = componentOf<Button>(itemsButton);
    ErrorUtil::isNotNull(button_, "ItemsButton not found");
    auto* settingsButton = componentOf<Button>(findElement("SettingsButton"));
    ErrorUtil::isNotNull(settingsButton, "SettingsButton not found");
    auto* icons = componentOf<LayoutElement>(findElement("VisibleIconsParent"));
    ErrorUtil::isNotNull(icons, "VisibleIconsParent layout element not found");
    Element* canvas = findElement("CanvasMiniQuest");
    ErrorUtil::isNotNull(canvas, "CanvasMiniQuest not found");
    // Null is accepted here: without a reader the panel still slides, and toggle and update skip
    // the page keeping.
    mqr_ = QuestReaderControls::find();

    button_->interactable = false;
    // The handlers hold no pointer to this panel; the static operations look up the current one at
    // the click.
    button_->addClickHandler([] { buttonOpenItemsClicked(); });
    settingsButton->addClickHandler([] { buttonOpenSettingsClicked(); });

    buttonHeight_ = icons->minHeight().value_or(0.0F);
    // Open from the start, but with the open height equal to the closed one, so nothing but the
    // strip shows until items are listed.
    isOpen_ = true;
    currentOpenedHeight_ = buttonHeight_;
    // At 160 dots per inch this is about 26.7 units a frame, at 480 it is 80.
    animationSpeed_ = screenDpi() / DPI_PER_SPEED;
    const Rect canvasRect = canvas->localRect();
    itemHeight_ = ITEM_HEIGHT_SHARE * canvasRect.height;
    const auto columns = static_cast<float>(COLUMNS_COUNT);
    // Three columns have two gaps between them, 3 * 10 - 10 = 20. A canvas 1080 wide gives cells
    // of (1080 - 20 - 30) / 3, about 343.3.
    const float cellWidth =
        (canvasRect.width - (columns * CELL_SPACING - CELL_SPACING) - HORIZONTAL_PADDING) / columns;
    grid->setColumnCount(COLUMNS_COUNT);
    grid->setCellSize({cellWidth, itemHeight_});
}

void QuestItemControl::clearItems() {
    if (panelItems_ == nullptr) {
        SimpleLogger::Error("Attempt to clear items with null panel items");
        return;
    }
    ObjectCreateUtil::deleteChildren(*panelItems_);
    // isOpen_ is left alone, so a panel that was open grows again by itself when new items are
    // listed.
    currentOpenedHeight_ = buttonHeight_;
    if (button_ != nullptr) {
        button_->interactable = false;
    }
}

void QuestItemControl::listItems(std::span<const std::string> lines) {
    clearItems();
    if (lines.empty()) {
        return;
    }
    // The stored style number ends the prefab's name, so style 1 asks for
    // "Prefabs/QuestStyle/Item_1". Every style number needs such a prefab.
    const std::string prefab =
        std::string(ITEM_PREFAB) +
        std::to_string(PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE));
    for (const std::string& line : lines) {
        if (button_ != nullptr) {
            button_->interactable = true;
        }
        if (panelItems_ == nullptr) {
            SimpleLogger::Error("Attempt to add item to ui with null panel items");
            continue;
        }
        // Caught per line, so an entry that fails is logged and the lines after it are still
        // listed.
        try {
            Element& entry = ObjectCreateUtil::simplePrefabInstantiate(prefab, panelItems_, false);
            auto* label = componentOf<Text>(entry.findPath("Text"));
            if (label == nullptr) {
                throw GameError("The item entry of " + prefab + " has no child Text with a label");
            }
            label->text = line;
        } catch (const std::exception& failure) {
            SimpleLogger::Error("Error during adding item '" + line + "' to the items panel",
                                failure);
        }
    }
    // Kept as a fraction: floor counts the gaps and ceil the rows, so a partly filled row gets its
    // full height. With item height 60 and button height 50, four lines give 1.33 rows and 1 * 10
    // + 20 + 2 * 60 + 50 = 200. The count is of lines, not of entries made.
    const float rows = static_cast<float>(lines.size()) / static_cast<float>(COLUMNS_COUNT);
    currentOpenedHeight_ = (std::floor(rows) * CELL_SPACING + VERTICAL_PADDING) +
                           itemHeight_ * std::ceil(rows) + buttonHeight_;
}

void QuestItemControl::toggle() {
    // Must be read before the move starts, while the text area still has its old size; update
    // passes it on when the panel arrives.
    if (mqr_ != nullptr) {
        textPageDataBeforeMove_ = mqr_->getCurrentTextPageData();
    }
    isOpen_ = !isOpen_;
}

void QuestItemControl::update() {
    // Null when setup has not run or failed before finding the layout, and then there is nothing
    // to move.
    if (parentLayoutElement_ == nullptr) {
        return;
    }
    const float height = parentLayoutElement_->minHeight().value_or(0.0F);
    const float target = isOpen_ ? currentOpenedHeight_ : buttonHeight_;
    // The direction follows the wanted state, so a step past the target ends the move
    // instead of turning it round.
    if (isOpen_ && height < target) {
        setPanelHeight(height + animationSpeed_);
        return;
    }
    if (!isOpen_ && height > target) {
        setPanelHeight(height - animationSpeed_);
        return;
    }
    // Reached once the height is at or past the target. From 50 towards 200 at 26.7 a frame, the
    // sixth step lands on 210 and the next frame sets exactly 200. An open panel whose target has
    // dropped, as after clearItems, also comes here and jumps down in one frame without sliding.
    if (std::abs(height - target) > ARRIVAL_TOLERANCE) {
        // The final height goes in before the reader is told, since the reader fits its page to
        // the new size.
        setPanelHeight(target);
        if (mqr_ != nullptr) {
            try {
                mqr_->updateTextComponentAfterResize(textPageDataBeforeMove_, isOpen_);
            } catch (const std::exception& failure) {
                SimpleLogger::Error("Error during keeping the page after the items panel moved",
                                    failure);
            }
        }
    }
}

void QuestItemControl::setPanelHeight(float height) {
    parentLayoutElement_->setMinHeight(height);
}

}  // namespace inkvale
