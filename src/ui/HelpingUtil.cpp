/*
 * Gathers stateless helpers that choose plural endings, write and parse hexadecimal colours,
 * indent story text, narrow doubles, and pass element lookup and backgrounding to the platform.
 * Failures are reported differently: unreadable colour text throws GameError, while a missing
 * element gives null and, on request, a log entry. The lookup and backgrounding act on whatever
 * SceneManager and AppLifecycle are current at the call.
 */
#include "HelpingUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/AppLifecycle.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale {

namespace {

constexpr std::array<float, 4> RED{0x9A / 255.0F, 0x02 / 255.0F, 0x00 / 255.0F, 1.0F};
constexpr std::array<float, 4> GREEN{0x0E / 255.0F, 0x96 / 255.0F, 0x00 / 255.0F, 1.0F};

unsigned toByte(float channel) {
    const float clamped = std::clamp(channel, 0.0F, 1.0F);
    return static_cast<unsigned>(std::lround(clamped * 255.0F));
}

}  // namespace

std::string HelpingUtil::getCorrectPostfix(int number, std::string_view endingOne,
                                           std::string_view endingTwoToFour,
                                           std::string_view endingRest) {
    // Comes before the last-digit tests, which would otherwise catch 11 as a 1 and 12 as a 2. By
    // contrast 21 reaches endingOne, 23 endingTwoToFour and 20 endingRest.
    if (number >= 11 && number <= 19) {
        return std::string(endingRest);
    }
    const int lastDigit = number % 10;
    if (lastDigit == 1) {
        return std::string(endingOne);
    }
    if (lastDigit >= 2 && lastDigit <= 4) {
        return std::string(endingTwoToFour);
    }
    return std::string(endingRest);
}

std::string HelpingUtil::simpleColor(std::string_view text, float value, float min, float max,
                                     bool revertColors) {
    float t = value / max;
    // The test for min comes first, so min == max reads as the low end.
    if (value == min) {
        t = 0.0F;
    } else if (value == max) {
        t = 1.0F;
    }
    // std::clamp lets NaN through because its comparisons are false, and rounding NaN to an
    // integer gives no usable byte, so NaN is shown as the low end.
    if (std::isnan(t)) {
        t = 0.0F;
    }
    t = std::clamp(t, 0.0F, 1.0F);
    const auto& from = revertColors ? GREEN : RED;
    const auto& to = revertColors ? RED : GREEN;
    std::array<unsigned, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Mixes each channel linearly. At t = 0.5 from RED to GREEN, red goes from 154 to 14 and
        // gives 84, green from 2 to 150 gives 76, and the tag holds 544C00FF.
        bytes[i] = toByte(from[i] + (to[i] - from[i]) * t);
    }
    // Eight digits and the terminating null; toByte never exceeds 255, so each %02X writes exactly
    // two characters.
    std::array<char, 9> hex{};
    std::snprintf(hex.data(), hex.size(), "%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3]);
    return "<color=#" + std::string(hex.data()) + ">" + std::string(text) + "</color>";
}

Color HelpingUtil::hexToColor(std::string_view text) {
    const std::string digits = TextUtil::replaceAll(TextUtil::replaceAll(text, "0x", ""), "#", "");
    if (digits.size() < 6) {
        throw GameError("Can't read colour from '" + std::string(text) +
                        "': expected six or eight hexadecimal digits");
    }
    const std::size_t pairs = digits.size() == 8 ? 4 : 3;
    std::array<float, 4> channels{0.0F, 0.0F, 0.0F, 1.0F};
    for (std::size_t i = 0; i < pairs; ++i) {
        // The length checks keep these indexes inside the string: at most 5 for three pairs, 7 for
        // four. In "#9A0200" the first pair gives 9 * 16 + 10 = 154, so red is about 0.6.
        const int high = TextUtil::hexDigitValue(digits[2 * i]);
        const int low = TextUtil::hexDigitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            throw GameError("Can't read colour from '" + std::string(text) +
                            "': not a hexadecimal digit in '" + digits.substr(2 * i, 2) + "'");
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0F;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string HelpingUtil::addTabulatingAndRemoveEmptyFromEnd(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    std::string result;
    result.reserve(text.size() + 16);
    if (text.front() != '\t') {
        result.push_back('\t');
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        result.push_back(text[i]);
        // A line feed at the very end gets no tab, and the bound check also keeps text[i + 1] in
        // range. "a\nb\n " becomes "\ta\n\tb\n\t " here and "\ta\n\tb" after trimming.
        if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] != '\t') {
            result.push_back('\t');
        }
    }
    const std::size_t last = result.find_last_not_of("\t \n");
    // Text made only of tabs, spaces and line feeds has no last kept character, so everything is
    // erased and the result is empty.
    result.erase(last == std::string::npos ? 0 : last + 1);
    return result;
}

float HelpingUtil::doubleToFloat(double number) {
    constexpr double limit = std::numeric_limits<float>::max();
    if (number > limit) {
        return std::numeric_limits<float>::max();
    }
    if (number < -limit) {
        // The negative end is -max(), because min() for float is the smallest positive normal
        // value. NaN fails both comparisons and stays NaN through the cast.
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(number);
}

void HelpingUtil::collapseApplication() {
    AppLifecycle::current().moveTaskToBack();
}

void HelpingUtil::quitApplicationWithNoCrash() {
    collapseApplication();
}

Element* HelpingUtil::findObjectOrLogError(std::string_view name, bool log) {
    Element* found = SceneManager::current().find(name);
    // Nothing is thrown on a miss, so callers must test the result even when logging is on.
    if (found == nullptr && log) {
        SimpleLogger::Error("Not found object with name: " + std::string(name));
    }
    return found;
}

}  // namespace inkvale
