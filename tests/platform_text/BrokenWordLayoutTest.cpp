#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TextUtil.h"
#include "platform/text/FakeFontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform_text/LayoutComparison.h"

namespace inkvale::test {
namespace {

// Metrics with kerning: code points advance by different amounts (combining accents not at
// all), and each pair of letters is pulled together by up to half of the narrowest
// advance, so the width of a prefix is not the sum of its letters' widths but still grows
// as the prefix does, as with a real face.
class KerningFontMetrics final : public FontMetrics {
public:
    float textWidth(const FontFace& face, std::string_view utf8) override {
        const float unit = static_cast<float>(face.pixelSize) / 10.0F;
        float width = 0.0F;
        std::uint32_t previous = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            std::uint32_t point = static_cast<unsigned char>(utf8[i]);
            std::size_t next = i + 1;
            while (next < utf8.size() &&
                   (static_cast<unsigned char>(utf8[next]) & 0xC0U) == 0x80U) {
                point = (point << 6U) | (static_cast<unsigned char>(utf8[next]) & 0x3FU);
                ++next;
            }
            const bool mark = point >= 0x300U && point < 0x370U;
            if (!mark) {
                width += static_cast<float>(2U + point % 7U + (face.bold ? 1U : 0U)) * unit;
                if (previous != 0) {
                    width -= static_cast<float>((previous * 31U + point) % 3U) * 0.5F * unit;
                }
                previous = point;
            }
            i = next;
        }
        return width;
    }
    LineMetrics lineMetrics(const FontFace& face) override {
        const auto size = static_cast<float>(face.pixelSize);
        return LineMetrics{0.8F * size, 0.25F * size, 1.1F * size};
    }
};

struct Case {
    const char* what;
    std::string text;
    float width;
    float height = 1000.0F;
    bool bestFit = false;
    bool pageMode = false;
    bool bold = false;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
};

TextLayoutRequest requestOf(const Case& c) {
    TextLayoutRequest request;
    request.runs = RichText::parse(c.text);
    request.width = c.width;
    request.height = c.height;
    request.fontSize = 10;
    request.bestFit = c.bestFit;
    request.minFontSize = 5;
    request.maxFontSize = 20;
    request.pageMode = c.pageMode;
    request.bold = c.bold;
    request.horizontal = c.horizontal;
    return request;
}

// At size 10 the fake face is 5 px a code point (6 bold); the kerning one 2 to 9 px.
std::vector<Case> cases() {
    const std::string acute = "\xCC\x81";  // U+0301, combining acute accent
    return {
        {"short words only", "aaa bbb ccc dddd", 40},
        {"a word exactly the line", "abcde", 25},
        {"a long word in whole lines", "abcdefghij", 25},
        {"a long word with a short last line", "abcdefghijkl", 25},
        {"a width between character edges", "abcdefghijklmnopq", 23},
        {"a long word after a short one", "xy abcdefghijkl", 25},
        {"a long word before a short one", "abcdefghijkl xy", 25},
        {"spaces after a broken word", "abcdefghijkl   x", 25},
        {"a line narrower than one character", "abcd", 3},
        {"two-byte Cyrillic", "абвгдеёжзийклмнопрст", 27},
        {"three-byte characters", "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2",
         12},
        {"four-byte characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         11},
        {"combining accents", "е" + acute + "е" + acute + "е" + acute + "е" + acute + "е" + acute,
         12},
        {"stray continuation bytes",
         "\x80\x80"
         "abc\x80"
         "defgh",
         14},
        {"a bold run inside a word", "сло<b>вооооооооо</b>во", 30},
        {"a bold run filling the line exactly", "<b>aaaaa</b>bbbbbbbbbb", 30},
        {"a colour change inside a word", "ab<color=#FF0000>cdefghijkl</color>mn", 25},
        {"a long word after a paragraph indent", "\tabcdefghijklmnop", 40},
        {"an indent wider than the line", "\tabcdefgh", 15},
        {"two tabs before a long word", "\t\tabcdefghijklmn", 50},
        {"a tab inside a line before a long word", "a\tbcdefghijkl", 25},
        {"leading spaces before a long word", "   abcdefghijkl", 25},
        {"line feeds between long words", "abcdefghijkl\r\nmnopqrstuvwx\n\nyz", 25},
        {"a bold label", "abcdefghijklmnop", 25, 1000.0F, false, false, true},
        {"centred broken lines", "abcdefghijkl", 25, 1000.0F, false, false, false,
         HorizontalAlignment::Center},
        {"right-aligned broken lines", "ab abcdefghijkl", 25, 1000.0F, false, false, false,
         HorizontalAlignment::Right},
        {"best fit over a long word", "abcdefghijklmnopqrst", 50, 30, true},
        {"best fit where nothing fits", "abcdefghijklmnopqrstuvwxyz", 20, 10, true},
        {"page mode over a long word", "abcdefghijklmnopqrstuvwxyz0123456789", 25, 30, false, true},
        {"page mode with words around", "aa bb abcdefghijklmnopqrstuvwxyz cc dd", 25, 40, false,
         true},
    };
}

class BrokenWordLayoutTest : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

TEST_P(BrokenWordLayoutTest, MatchesTheLayoutBeforeWithFakeMetrics) {
    FakeFontMetrics metrics;
    expectLayoutAsBefore(metrics, requestOf(GetParam()));
}

TEST_P(BrokenWordLayoutTest, MatchesTheLayoutBeforeWithKerning) {
    KerningFontMetrics metrics;
    expectLayoutAsBefore(metrics, requestOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenWordLayoutTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name;
                             for (const char c : std::string_view(param.param.what)) {
                                 name += (c == ' ' || c == '-') ? '_' : c;
                             }
                             return name;
                         });

// Texts built from pieces that stress where a line ends: letters of one to four bytes,
// accents, style changes inside words, spaces, tabs and line feeds, at random widths,
// sizes and modes. The seed is fixed, so a failure repeats.
TEST(BrokenWordLayoutSweep, MatchesTheLayoutBeforeOnGeneratedTexts) {
    const std::vector<std::string> pieces = {
        "a",  "w",  "ж",  "Щ",   "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "\xCC\x81", " ",
        "  ", "\t", "\n", "<b>", "</b>",         "<color=#335577>",  "</color>"};
    std::mt19937 random(20240611U);
    FakeFontMetrics fake;
    KerningFontMetrics kerning;
    for (int i = 0; i < 1500; ++i) {
        std::string text;
        const std::size_t length = random() % 120U;
        for (std::size_t j = 0; j < length; ++j) {
            // Mostly letters, so most texts hold words longer than their lines.
            const std::size_t pick = random() % 40U;
            text += pieces[pick < 25U ? pick % 6U : 6U + (pick - 25U) % (pieces.size() - 6U)];
        }
        TextLayoutRequest request;
        request.runs = RichText::parse(text);
        request.width = static_cast<float>(1U + random() % 90U);
        request.height = static_cast<float>(5U + random() % 100U);
        request.fontSize = static_cast<int>(5U + random() % 16U);
        request.bestFit = random() % 4U == 0U;
        request.minFontSize = 4;
        request.maxFontSize = 24;
        request.pageMode = random() % 3U == 0U;
        request.bold = random() % 5U == 0U;
        SCOPED_TRACE("text \"" + text + "\" width " + exactFloat(request.width) + " size " +
                     std::to_string(request.fontSize) + (request.bestFit ? " best fit" : ""));
        expectLayoutAsBefore(fake, request);
        expectLayoutAsBefore(kerning, request);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

// Counts how many code points were measured in all.
class CountingFontMetrics final : public FontMetrics {
public:
    float textWidth(const FontFace& face, std::string_view utf8) override {
        measured += TextUtil::characterCount(utf8);
        return fake_.textWidth(face, utf8);
    }
    LineMetrics lineMetrics(const FontFace& face) override { return fake_.lineMetrics(face); }

    std::size_t measured = 0;

private:
    FakeFontMetrics fake_;
};

TEST(BrokenWordLayout, ALongWordIsMeasuredAFewTimesOverNotOncePerLine) {
    // 40,000 letters, 20 a line: 2,000 lines. Measuring the rest of the word for each line
    // would come to some 40 million letters; each line measuring about itself a few times,
    // to a small multiple of the word.
    const std::size_t letters = 40000;
    CountingFontMetrics metrics;
    TextLayout layout(metrics);
    TextLayoutRequest request;
    request.runs = {TextRun{std::string(letters, 'x'), std::nullopt, false}};
    request.width = 100.0F;
    request.fontSize = 10;
    const TextLayoutResult& result = layout.layout(request);
    ASSERT_EQ(result.lines.size(), letters / 20);
    EXPECT_LT(metrics.measured, 5 * letters);
}

}  // namespace
}  // namespace inkvale::test
