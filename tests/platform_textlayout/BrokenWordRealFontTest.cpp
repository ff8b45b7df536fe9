/*
 * Lays out texts holding words wider than their rect, measured with real fonts, and holds the
 * result against the comparison in expectLayoutAsBefore. One table gives text, face, size and
 * rect; each row becomes a TextLayoutRequest that goes to the comparison and then to a TextLayout
 * of its own. That second step checks that a word was really broken, so a row that no longer
 * exercises breaking fails instead of passing idly.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform_text/LayoutComparison.h"

namespace inkvale::test {
namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Opened in binary so the bytes, line ends included, arrive as stored. A file that cannot be
// opened throws with its path, so the cases never run on an empty text.
std::string longStep() {
    const std::string path = std::string(INKVALE_SDL_TEST_FIXTURES) + "/long_step_ru.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw GameError("Cannot read test fixture " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last three fields have defaults, so a row may stop after width; a row that sets bestFit has
// to spell out height and pageMode first.
struct RealCase {
    const char* what;
    std::string text;
    FontFamily family;
    int size;
    float width;
    float height = 1100.0F;
    bool pageMode = false;
    bool bestFit = false;
};

// With PT Serif and PT Sans, kerning and all, the words broken across lines are laid out
// exactly as the quadratic layout laid them out: the reader's text area (960 px) and an
// answer button's (802 px) at the sizes a player meets, and narrow labels.
TEST(BrokenWordRealFontTest, MatchesTheLayoutBefore) {
    const std::string acute = "\xCC\x81";
    const std::vector<RealCase> cases = {
        {"a Russian word of 300 letters in the story area", repeated("Контрабандистский", 18),
         FontFamily::Serif, 60, 960},
        {"the same at the smallest story size", repeated("Контрабандистский", 18),
         FontFamily::Serif, 30, 960},
        {"an indented long word among short ones",
         "\tНачало " + repeated("переглядываются", 12) + " и конец.", FontFamily::Serif, 45, 960},
        {"bold runs inside a long word",
         repeated("сло<b>вово</b>", 40) + " <b>" + repeated("Щ", 60) + "</b>", FontFamily::Serif,
         45, 960},
        {"combining accents", repeated("е" + acute + "ё", 150), FontFamily::Serif, 45, 500},
        {"an answer button's label", "-> " + repeated("ВЗЯТЬ-КАРТУ-САЙЛАСА", 10), FontFamily::Sans,
         40, 802},
        {"page mode over a long word", repeated("абвгдежзийклмнопрстуфхцчшщъыьэюя", 20),
         FontFamily::Serif, 45, 960, 300, true},
        {"best fit over a long word", repeated("мореход", 30), FontFamily::Sans, 40, 400, 200,
         false, true},
        {"the long step in a label narrower than its words", longStep(), FontFamily::Serif, 45, 150,
         1100, true},
    };
    TtfFontMetrics metrics;
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayoutRequest request;
        request.runs = RichText::parse(c.text);
        request.family = c.family;
        request.fontSize = c.size;
        request.width = c.width;
        request.height = c.height;
        request.pageMode = c.pageMode;
        request.bestFit = c.bestFit;
        request.minFontSize = 20;
        // The row's size doubles as the best-fit ceiling, so the best-fit row has the sizes 20 to
        // 40 to choose from.
        request.maxFontSize = c.size;
        expectLayoutAsBefore(metrics, request);
        TextLayout layout(metrics);
        EXPECT_FALSE(layout.layout(request).brokenWords.empty()) << "no word was broken";
    }
}

}  // namespace
}  // namespace inkvale::test
