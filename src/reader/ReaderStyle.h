#pragma once

#include <string_view>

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
    // Beyond the style table: the ending's title for a success and for a failure, and the
    // list of what the run brought and cost, readable on the style's text panel.
    std::string_view endingSuccessColor;
    std::string_view endingFailureColor;
    std::string_view endingItemsColor;

    // The style with that number; GameError naming it outside 0..2.
    [[nodiscard]] static const ReaderStyle& byNumber(int number);
};

}  // namespace inkvale
