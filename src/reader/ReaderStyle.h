#pragma once

#include <string_view>
#include <vector>

#include "platform/elements/Text.h"
#include "ui/DialogTheme.h"

namespace inkvale {

// One colour style of the reader: the colours (hexadecimal RRGGBB or RRGGBBAA) and
// pictures of the screen's parts. The style number also picks the templates of the answer
// buttons and item entries ("Prefabs/QuestStyle/ActionButton_N", "Prefabs/QuestStyle/Item_N").
struct ReaderStyle {
    static constexpr int DEFAULT_STYLE = 0;
    static constexpr int NIGHT_STYLE = 1;
    static constexpr int DAY_STYLE = 2;
    static constexpr int STYLE_COUNT = 3;

    static constexpr std::string_view MAIN_TEXT_BACKGROUND =
        "Images/Interface/QuestScreen/main_text_bkgr";
    static constexpr std::string_view QUEST_BACKGROUND = "Images/Interface/QuestScreen/quest_bckgr";

    int number = DEFAULT_STYLE;
    std::string_view name;
    // "TextWindow": its tint and picture.
    std::string_view textPanelColor;
    std::string_view textPanelSprite;
    // "Description Text".
    std::string_view textColor;
    // "ButtonsParent".
    std::string_view answersAreaColor;
    // "ScrollbarButtons" and its "Handle".
    std::string_view scrollBarColor;
    std::string_view scrollHandleColor;
    // "ChangeStyleBut" shows the picture of the style that comes next.
    std::string_view styleButtonSprite;
    // "VisibleIconsParent".
    std::string_view iconsStripColor;
    // "PanelItemsParent".
    std::string_view itemsAreaColor;
    // "PrevPage", "NextPage", "ItemsButton", "SettingsButton".
    std::string_view buttonsColor;
    // Beyond the style table, which leaves the rest of the screen open: every panel and
    // message of the reader in the style's palette, each text at WCAG AA (4.5:1) or more
    // on what it is drawn on.
    //
    // The ending's title for a success and for a failure, and the list of what the run
    // brought and cost, on the text panel.
    std::string_view endingSuccessColor;
    std::string_view endingFailureColor;
    std::string_view endingItemsColor;
    // The reading frame over the text: the chapter and the page of how many.
    std::string_view frameTextColor;
    // How the story text draws the colours the reader and the stories name: a chosen
    // answer's line (#3b5998) and a name or inscription (#8B4F2F). The default style
    // draws them as named.
    std::string_view answerLineColor;
    std::string_view storyNameColor;
    // The settings panel and the dialog card: their tint over the paper card, their texts;
    // the parchment (no) and ink-brown (yes) buttons' tints and labels; the shade around
    // a dialog; and how a dialog draws the hint (#00000085) and the price (#22179e) its
    // texts pick out.
    std::string_view panelTint;
    std::string_view panelTextColor;
    std::string_view noButtonTint;
    std::string_view noButtonTextColor;
    std::string_view yesButtonTint;
    std::string_view yesButtonTextColor;
    std::string_view dialogShade;
    std::string_view dialogHintColor;
    std::string_view dialogPriceColor;
    // The page arrows while there is no page to turn to: plainly off, still seen (3:1 on
    // the icons strip).
    std::string_view disabledButtonsColor;

    // The story text's run colours for this style (only those it draws otherwise).
    [[nodiscard]] std::vector<Text::RunColor> storyRunColors() const;
    // The reader's dialog box and toast in this style.
    [[nodiscard]] DialogTheme dialogTheme() const;

    // The colours the reader and its dialogs write into texts, which the styles redraw.
    static constexpr std::string_view ANSWER_LINE_TAG_COLOR = "3b5998";
    static constexpr std::string_view STORY_NAME_TAG_COLOR = "8B4F2F";
    static constexpr std::string_view DIALOG_HINT_TAG_COLOR = "00000085";
    static constexpr std::string_view DIALOG_PRICE_TAG_COLOR = "22179e";

    // The style with that number; GameError naming it outside 0..2.
    [[nodiscard]] static const ReaderStyle& byNumber(int number);
};

}  // namespace inkvale
