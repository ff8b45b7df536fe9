/*
 * Holds the reader's three palettes as one constant table and turns parts of them into the forms
 * that texts and dialogs take. A caller gets a palette through byNumber, then reads its
 * hexadecimal strings directly or asks storyRunColors and dialogTheme for parsed colours. Both of
 * these use addRedrawn to list the colours named inside texts that the palette draws differently.
 */
#include "ReaderStyle.h"

#include <array>
#include <string>

#include "platform/GameError.h"
#include "ui/HelpingUtil.h"

namespace inkvale {

namespace {

// byNumber looks a style up by position, so each entry must stand at the index given in its
// number. Raising STYLE_COUNT without adding an entry would still compile and leave a last style
// with empty strings and number 0. In eight-digit colours the last pair is the opacity: the 99 in
// a dialog shade is 153 of 255, or 60%.
constexpr std::array<ReaderStyle, ReaderStyle::STYLE_COUNT> STYLES{{
    {.number = ReaderStyle::DEFAULT_STYLE,
     .name = "default",
     .textPanelColor = "FFFFFFFF",
     .textPanelSprite = ReaderStyle::MAIN_TEXT_BACKGROUND,
     .textColor = "000000FF",
     .answersAreaColor = "C18C57FF",
     .scrollBarColor = "E4BB82FF",
     .scrollHandleColor = "8B4F2FFF",
     .styleButtonSprite = "Images/Interface/QuestScreen/night_style_img",
     .iconsStripColor = "412E15",
     .itemsAreaColor = "FFC479",
     .buttonsColor = "BF8339FF",
     .endingSuccessColor = "2F5D2E",
     .endingFailureColor = "9A0200",
     .endingItemsColor = "2B1D12",
     .frameTextColor = "8B4F2F",
     .answerLineColor = "3b5998",
     .storyNameColor = "8B4F2F",
     .panelTint = "FFFFFF",
     .panelTextColor = "2B1D12",
     .noButtonTint = "FFFFFF",
     .noButtonTextColor = "2B1D12",
     .yesButtonTint = "FFFFFF",
     .yesButtonTextColor = "FBF3E4",
     .dialogShade = "2B1D1299",
     .dialogHintColor = "6A5544",
     .dialogPriceColor = "22179e",
     .disabledButtonsColor = "8E7A5E"},
    {.number = ReaderStyle::NIGHT_STYLE,
     .name = "night",
     .textPanelColor = "000000FF",
     .textPanelSprite = ReaderStyle::QUEST_BACKGROUND,
     .textColor = "FFFFFFFF",
     .answersAreaColor = "313131FF",
     .scrollBarColor = "3C3938FF",
     .scrollHandleColor = "B4B4B4FF",
     .styleButtonSprite = "Images/Interface/QuestScreen/sun_style_img",
     .iconsStripColor = "000000",
     .itemsAreaColor = "000000",
     .buttonsColor = "7A7A7AFF",
     .endingSuccessColor = "9CCB8A",
     .endingFailureColor = "FF8F7E",
     .endingItemsColor = "D8D2C4",
     .frameTextColor = "C9A582",
     .answerLineColor = "8FA9E0",
     .storyNameColor = "D9A27A",
     .panelTint = "2E2B29",
     .panelTextColor = "ECE6DA",
     .noButtonTint = "4A4744",
     .noButtonTextColor = "ECE6DA",
     .yesButtonTint = "B4B4B4",
     .yesButtonTextColor = "FBF3E4",
     .dialogShade = "000000B3",
     .dialogHintColor = "B8B0A4",
     .dialogPriceColor = "AFA8FF",
     .disabledButtonsColor = "5E5E5E"},
    {.number = ReaderStyle::DAY_STYLE,
     .name = "day",
     .textPanelColor = "FEFFF0FF",
     .textPanelSprite = ReaderStyle::QUEST_BACKGROUND,
     .textColor = "000000FF",
     .answersAreaColor = "BCBFB7FF",
     .scrollBarColor = "B4B4B4FF",
     .scrollHandleColor = "707070FF",
     .styleButtonSprite = "Images/Interface/QuestScreen/normal_style_img",
     .iconsStripColor = "FFEDD2",
     .itemsAreaColor = "CACACA",
     .buttonsColor = "1E1E1EA0",
     .endingSuccessColor = "2F5D2E",
     .endingFailureColor = "9A0200",
     .endingItemsColor = "1E1E1E",
     .frameTextColor = "6B5A44",
     .answerLineColor = "3b5998",
     .storyNameColor = "8B4F2F",
     .panelTint = "FFFFFF",
     .panelTextColor = "1E1E1E",
     .noButtonTint = "F0F2EA",
     .noButtonTextColor = "1E1E1E",
     .yesButtonTint = "9A9A9A",
     .yesButtonTextColor = "FFFFFF",
     .dialogShade = "1E1E1E99",
     .dialogHintColor = "5E5E5E",
     .dialogPriceColor = "22179e",
     .disabledButtonsColor = "8A8178"},
}};

}  // namespace

namespace {

Color colorOf(std::string_view hex) {
    return HelpingUtil::hexToColor(hex);
}

// Compares parsed colours, not strings, so "3b5998" and "3B5998" count as the same. A colour drawn
// as named adds no entry.
void addRedrawn(std::vector<Text::RunColor>& colors, std::string_view named,
                std::string_view drawn) {
    const Color from = colorOf(named);
    const Color to = colorOf(drawn);
    if (!(from == to)) {
        colors.push_back(Text::RunColor{from, to});
    }
}

}  // namespace

// In the default and day styles both colours equal the named ones, so the list is empty; the night
// style gives two entries, 3b5998 to 8FA9E0 and 8B4F2F to D9A27A.
std::vector<Text::RunColor> ReaderStyle::storyRunColors() const {
    std::vector<Text::RunColor> colors;
    addRedrawn(colors, ANSWER_LINE_TAG_COLOR, answerLineColor);
    addRedrawn(colors, STORY_NAME_TAG_COLOR, storyNameColor);
    return colors;
}

DialogTheme ReaderStyle::dialogTheme() const {
    // Starting from the house colours means that whatever is not set below keeps its usual look.
    DialogTheme theme = DialogTheme::houseColors();
    theme.shade = colorOf(dialogShade);
    theme.cardTint = colorOf(panelTint);
    theme.titleColor = colorOf(panelTextColor);
    theme.bodyColor = colorOf(panelTextColor);
    theme.yesTint = colorOf(yesButtonTint);
    theme.yesTextColor = colorOf(yesButtonTextColor);
    theme.noTint = colorOf(noButtonTint);
    theme.noTextColor = colorOf(noButtonTextColor);
    // The default and day styles keep the price at 22179e, so they add only the hint; the night
    // style adds both.
    addRedrawn(theme.bodyRunColors, DIALOG_HINT_TAG_COLOR, dialogHintColor);
    addRedrawn(theme.bodyRunColors, DIALOG_PRICE_TAG_COLOR, dialogPriceColor);
    return theme;
}

const ReaderStyle& ReaderStyle::byNumber(int number) {
    // Checked before the cast, as -1 would turn into a huge index. Numbers do not wrap round: 3
    // throws, so a caller stepping on from the day style must go back to 0 itself.
    if (number < 0 || number >= STYLE_COUNT) {
        throw GameError("No reader style with number " + std::to_string(number));
    }
    // The table lives as long as the program, so the returned reference may be kept.
    return STYLES.at(static_cast<std::size_t>(number));
}

}  // namespace inkvale
