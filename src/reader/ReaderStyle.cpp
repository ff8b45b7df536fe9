#include "ReaderStyle.h"

#include <array>
#include <string>

#include "platform/GameError.h"

namespace inkvale {

namespace {

constexpr std::array<ReaderStyle, ReaderStyle::STYLE_COUNT> STYLES{{
    {ReaderStyle::DEFAULT_STYLE, "default", "FFFFFFFF", ReaderStyle::MAIN_TEXT_BACKGROUND,
     "000000FF", "C18C57FF", "E4BB82FF", "8B4F2FFF", "Images/Interface/QuestScreen/night_style_img",
     "412E15", "FFC479", "BF8339FF", "2F5D2E", "9A0200", "2B1D12"},
    {ReaderStyle::NIGHT_STYLE, "night", "000000FF", ReaderStyle::QUEST_BACKGROUND, "FFFFFFFF",
     "313131FF", "3C3938FF", "B4B4B4FF", "Images/Interface/QuestScreen/sun_style_img", "000000",
     "000000", "7A7A7AFF", "9CCB8A", "FF8F7E", "D8D2C4"},
    {ReaderStyle::DAY_STYLE, "day", "FEFFF0FF", ReaderStyle::QUEST_BACKGROUND, "000000FF",
     "BCBFB7FF", "B4B4B4FF", "707070FF", "Images/Interface/QuestScreen/normal_style_img", "FFEDD2",
     "CACACA", "1E1E1EA0", "2F5D2E", "9A0200", "1E1E1E"},
}};

}  // namespace

const ReaderStyle& ReaderStyle::byNumber(int number) {
    if (number < 0 || number >= STYLE_COUNT) {
        throw GameError("No reader style with number " + std::to_string(number));
    }
    return STYLES.at(static_cast<std::size_t>(number));
}

}  // namespace inkvale
