/*
 * Steps the reader through the default, night and day styles and paints the scene in the chosen
 * one. Setup finds the elements, then sets the style number one back and runs the same step as a
 * click, so the stored style and a newly chosen one are applied by the same code. Applying a style
 * paints the elements, stores its number and last has the reader rebuild what depends on it. If
 * setup or that first step fails, the player is shown a message and the run ends with an error.
 */
#include "QuestStyleSetting.h"

#include <functional>
#include <span>
#include <string>

#include "ReaderTexts.h"
#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "quest_handover/QuestDataControl.h"
#include "ui/ErrorUtil.h"
#include "ui/HelpingUtil.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

// Held in the current Process and not in the behaviour, so the static currentStyle can answer
// without an instance.
struct StyleState {
    int currentStyle = ReaderStyle::DEFAULT_STYLE;
};

StyleState& styleState() {
    return Process::current().state<StyleState>();
}

Element* found(std::string_view name, std::string_view missingText) {
    Element* element = SceneManager::current().find(name);
    ErrorUtil::isNotNull(element, missingText);
    return element;
}

// Throws with the element's name instead of returning null, so callers can assign to the result
// directly.
Image& imageOf(Element& element) {
    auto* image = element.get<Image>();
    if (image == nullptr) {
        throw GameError("'" + element.name() + "' has no image to style");
    }
    return *image;
}

void tint(Element& element, std::string_view hex) {
    imageOf(element).color = HelpingUtil::hexToColor(hex);
}

}  // namespace

// Walks the whole subtree and changes colours but no sprites. The sprites are what the parts are
// recognised by, so the same panel can be painted again at the next style change.
void QuestStyleSetting::paintPanel(Element& element, const ReaderStyle& style) {
    // The panel's parts are told apart by their pictures: the paper card, the parchment
    // and the ink-brown buttons; a label takes the colour of the button it lies on.
    struct Paint {
        std::string_view sprite;
        std::string_view tint;
        std::string_view text;
    };
    const Paint paints[] = {
        {PANEL_SPRITE, style.panelTint, style.panelTextColor},
        {NO_BUTTON_SPRITE, style.noButtonTint, style.noButtonTextColor},
        {YES_BUTTON_SPRITE, style.yesButtonTint, style.yesButtonTextColor},
    };
    // A std::function because the lambda has to call itself by name; its captures by reference are
    // fine since it runs only within this call.
    const std::function<void(Element&, std::string_view)> walk = [&](Element& at,
                                                                     std::string_view textColor) {
        // Starts as the colour handed down by the parent and is replaced when this element's own
        // picture matches. A label below a yes button therefore gets that button's text colour,
        // while one beside the button keeps the panel's. Pictures that match no entry keep their
        // colour and pass the inherited one on.
        std::string_view inner = textColor;
        if (auto* image = at.get<Image>(); image != nullptr) {
            for (const Paint& paint : paints) {
                if (image->sprite == paint.sprite) {
                    image->color = HelpingUtil::hexToColor(paint.tint);
                    inner = paint.text;
                }
            }
        }
        // Comes after the image test, so a label on the same element as a matching picture already
        // takes that picture's text colour.
        if (auto* label = at.get<Text>(); label != nullptr) {
            label->color = HelpingUtil::hexToColor(inner);
        }
        at.forEachChild([&](Element& child) { walk(child, inner); });
    };
    walk(element, style.panelTextColor);
}

int QuestStyleSetting::currentStyle() {
    return styleState().currentStyle;
}

void QuestStyleSetting::start() {
    try {
        setUp();
    } catch (const std::exception& failure) {
        failSetUp(failure);
    }
}

void QuestStyleSetting::setUp() {
    // Looked up first, so that if a later lookup fails, failSetUp has a reader through which to
    // end the run.
    mqr_ = QuestReaderControls::find();
    ErrorUtil::isNotNull(mqr_, "MQR object not found");
    textWindow_ = found("TextWindow", "Text window not found");
    descriptionText_ = found("Description Text", "Description Text not found");
    panelItemsParent_ = found("PanelItemsParent", "PanelItemsParent not found");
    buttonsParent_ = found("ButtonsParent", "ButtonsParent not found");
    scrollbarButtons_ = found("ScrollbarButtons", "ScrollbarButtons not found");
    changeStyleBut_ = found("ChangeStyleBut", "ChangeStyleBut not found");
    prevPage_ = found("PrevPage", "PrevPage not found");
    nextPage_ = found("NextPage", "NextPage not found");
    itemsButton_ = found("ItemsButton", "ItemsButton not found");
    settingsButton_ = found("SettingsButton", "SettingsButton not found");
    visibleIconsParent_ = found("VisibleIconsParent", "VisibleIconsParent not found");

    // Both panel pictures must be there before the first style is applied.
    (void)Resources::current().sprite(ReaderStyle::MAIN_TEXT_BACKGROUND);
    (void)Resources::current().sprite(ReaderStyle::QUEST_BACKGROUND);

    auto* button = changeStyleBut_->get<Button>();
    ErrorUtil::isNotNull(button, "ChangeStyleBut has no button");
    button->addClickHandler([this] {
        try {
            changeStyleClicked();
        } catch (const std::exception&) {
            // Logged with report by changeStyleClicked; the screen goes on in the old style.
        }
    });

    // A stored 0 gives -1, which is replaced by the day style, and the step from day leads to the
    // default. A number above the known styles also ends in the default, through the last branch
    // of changeStyleClicked.
    const int stored = PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE);
    // One before the stored style, so that the change below applies the stored one.
    int previous = stored - 1;
    if (previous < 0) {
        previous = ReaderStyle::DAY_STYLE;
    }
    styleState().currentStyle = previous;
    changeStyleClicked();
}

void QuestStyleSetting::changeStyleClicked() {
    try {
        StyleState& state = styleState();
        const int previous = state.currentStyle;
        // Relies on the numbers of default, night and day following one another in that order, so
        // that adding one agrees with the style picked below. The last branch sets the number
        // itself, because there the cycle starts again.
        state.currentStyle = previous + 1;
        int next = ReaderStyle::DEFAULT_STYLE;
        if (previous == ReaderStyle::DEFAULT_STYLE) {
            next = ReaderStyle::NIGHT_STYLE;
        } else if (previous == ReaderStyle::NIGHT_STYLE) {
            next = ReaderStyle::DAY_STYLE;
        } else {
            next = ReaderStyle::DEFAULT_STYLE;
            state.currentStyle = ReaderStyle::DEFAULT_STYLE;
        }
        applyStyle(ReaderStyle::byNumber(next));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("can't change quest style. ", failure);
        // Passed on because the callers differ: during setup it reaches start and ends in
        // failSetUp, while the click handler drops it and the run continues.
        throw;
    }
}

void QuestStyleSetting::applyStyle(const ReaderStyle& style) {
    // Guards against a style change before setUp has found its elements, which would otherwise
    // follow null pointers.
    if (mqr_ == nullptr || textWindow_ == nullptr) {
        throw GameError("The quest style controls are not set up");
    }
    Image& panel = imageOf(*textWindow_);
    panel.color = HelpingUtil::hexToColor(style.textPanelColor);
    panel.sprite = std::string(style.textPanelSprite);

    auto* text = descriptionText_->get<Text>();
    if (text == nullptr) {
        throw GameError("'Description Text' has no label to style");
    }
    text->color = HelpingUtil::hexToColor(style.textColor);
    text->runColors = style.storyRunColors();

    tint(*buttonsParent_, style.answersAreaColor);
    tint(*scrollbarButtons_, style.scrollBarColor);
    // The handle is part of the scroll bar's art; a bar drawn in one piece has none.
    if (Element* handle = scrollbarButtons_->findIncludingInactive("Handle")) {
        tint(*handle, style.scrollHandleColor);
    }
    imageOf(*changeStyleBut_).sprite = std::string(style.styleButtonSprite);
    tint(*visibleIconsParent_, style.iconsStripColor);
    tint(*panelItemsParent_, style.itemsAreaColor);
    for (Element* button : {prevPage_, nextPage_, itemsButton_, settingsButton_}) {
        tint(*button, style.buttonsColor);
        // The tint needs an image and throws without one, but the button component is optional: an
        // element lacking it is tinted and has no disabled colour to set.
        if (auto* control = button->get<Button>(); control != nullptr) {
            control->disabledColor = HelpingUtil::hexToColor(style.disabledButtonsColor);
        }
    }
    // The settings panel is not among the elements setUp requires. It is looked up at each style
    // change and skipped when absent.
    if (Element* settings = SceneManager::current().find(SETTINGS_PANEL); settings != nullptr) {
        paintPanel(*settings, style);
    }
    MessageControl::setTheme(style.dialogTheme());
    // The title and page indicator are optional too; a missing frame or one without a label does
    // not stop the change.
    for (const std::string_view frame : {QUEST_TITLE, PAGE_INDICATOR}) {
        if (Element* label = SceneManager::current().find(frame); label != nullptr) {
            if (auto* frameText = label->get<Text>(); frameText != nullptr) {
                frameText->color = HelpingUtil::hexToColor(style.frameTextColor);
            }
        }
    }

    // Must come before the reader's rebuild, which picks its templates by the stored style;
    // QuestItemControl reads this same preference for its prefab name. Coming after the painting,
    // it is not reached when an earlier step throws, so the stored style stays the last one
    // painted in full.
    PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, static_cast<std::int32_t>(style.number));
    mqr_->updatePanelGraphics();
}

void QuestStyleSetting::failSetUp(const std::exception& failure) {
    SimpleLogger::Error("Error during initialize quest style objects.", failure);
    // Copied to a local because the lambda runs when the message is closed and should not depend
    // on this behaviour still being there. It is null if the reader was the lookup that failed.
    QuestReaderControls* reader = mqr_;
    // The run ends when the player has read why; ending it at once would close the scene
    // and the message with it.
    auto endWithError = [reader] {
        // With a reader the run ends through it; without one QuestDataControl is told directly,
        // with empty results and the same error state.
        if (reader != nullptr) {
            reader->endQuest(QuestEndState::ERROR);
        } else {
            QuestDataControl::endQuest(QuestEndState::ERROR, {}, {}, {}, {}, std::nullopt);
        }
    };
    MessageControl::showMessageBox(ReaderTexts::STYLE_ERROR_TITLE, ReaderTexts::STYLE_ERROR_TEXT,
                                   endWithError, MessageAlignment::CENTER);
    // Checks that a box is really on screen, since the callback above waits for the player to
    // close one. Without this the run would stay open with no way to end it.
    const Element* box = MessageControl::dialogBoxElement();
    if (box == nullptr || !box->isActiveInHierarchy()) {
        // Nowhere to tell the player: go back to the menu at once.
        endWithError();
    }
    // Reached whether the message is up or the run has already been ended, so a failed setup does
    // not leave the loading screen standing.
    LoadingScreen::hide();
}

}  // namespace inkvale
