/*
 * Turns a hex colour into four channels from 0 to 1, checking the whole text before converting it.
 */
#include "Color.h"

#include "TextUtil.h"

namespace inkvale {

std::optional<Color> Color::fromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (TextUtil::hexDigitValue(text[i]) < 0) {
            return std::nullopt;
        }
    }
    // Two digits make one channel: in "#FF8000" green is 80, so 128 / 255, about 0.502.
    const auto channel = [text](std::size_t at) {
        return static_cast<float>(TextUtil::hexDigitValue(text[at]) * 16 +
                                  TextUtil::hexDigitValue(text[at + 1])) /
               255.0F;
    };
    return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0F};
}

}  // namespace inkvale
