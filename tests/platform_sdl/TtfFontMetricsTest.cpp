#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

namespace inkvale::test {
namespace {

const FontFace STORY{FontFamily::Serif, false, 45};

std::string readFixture(const std::string& name) {
    const std::string path = std::string(INKVALE_SDL_TEST_FIXTURES) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw GameError("Cannot read test fixture " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words of a text in order, whatever the white space between them.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

TEST(TtfFontMetricsTest, WidthsArePlausible) {
    TtfFontMetrics metrics;
    const float shortText = metrics.textWidth(STORY, "Привет, мир");
    EXPECT_GT(shortText, 0.0F);
    EXPECT_GT(metrics.textWidth(STORY, "Привет, мир! Как дела?"), shortText);
    EXPECT_GT(metrics.textWidth(STORY, "ж"), 0.0F);
    EXPECT_GT(metrics.textWidth(STORY, "ШШШ"), metrics.textWidth(STORY, "ііі"));
    EXPECT_FLOAT_EQ(metrics.textWidth(STORY, ""), 0.0F);
    // A character of a 45 px serif is between a fifth and one size wide.
    const float perCharacter = metrics.textWidth(STORY, "абвгдежзий") / 10.0F;
    EXPECT_GT(perCharacter, 9.0F);
    EXPECT_LT(perCharacter, 45.0F);
    // Larger sizes and the bold face are wider.
    EXPECT_GT(metrics.textWidth(FontFace{FontFamily::Serif, false, 90}, "Привет, мир"),
              1.8F * shortText);
    EXPECT_GT(metrics.textWidth(FontFace{FontFamily::Serif, true, 45}, "Привет, мир"), shortText);
    EXPECT_GT(metrics.textWidth(FontFace{FontFamily::Sans, false, 40}, "Ответ"), 0.0F);
    EXPECT_GT(metrics.textWidth(FontFace{FontFamily::Sans, true, 52}, "Заголовок"), 0.0F);
}

TEST(TtfFontMetricsTest, CachedWidthEqualsFreshWidth) {
    TtfFontMetrics metrics;
    const float first = metrics.textWidth(STORY, "маяк");
    EXPECT_FLOAT_EQ(metrics.textWidth(STORY, "маяк"), first);
    metrics.clearWidthCache();
    EXPECT_FLOAT_EQ(metrics.textWidth(STORY, "маяк"), first);
}

TEST(TtfFontMetricsTest, LineSkipIsNearTheSize) {
    TtfFontMetrics metrics;
    for (const FontFace& face :
         {STORY, FontFace{FontFamily::Sans, false, 40}, FontFace{FontFamily::Sans, true, 52}}) {
        const LineMetrics lines = metrics.lineMetrics(face);
        const auto size = static_cast<float>(face.pixelSize);
        EXPECT_GE(lines.lineSkip, 1.1F * size) << face.pixelSize;
        EXPECT_LE(lines.lineSkip, 1.35F * size) << face.pixelSize;
        EXPECT_GT(lines.ascent, lines.descent);
        EXPECT_GT(lines.descent, 0.0F);
    }
}

TEST(TtfFontMetricsTest, MissingFontFileFailsNamingIt) {
    TtfFontMetrics metrics("/nonexistent/fonts");
    try {
        metrics.textWidth(STORY, "a");
        FAIL() << "expected a GameError";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/fonts/PTF55F.ttf"),
                  std::string::npos)
            << error.what();
    }
}

// --- Checking the font files -----------------------------------------------------------

// The four font files the game uses, copied from the real folder into a fresh one, so a
// test can damage one of them.
class FontFolderCopy {
public:
    FontFolderCopy() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() /
                ("inkvale-fonts-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(root_);
        for (const FontFamily family : {FontFamily::Serif, FontFamily::Sans}) {
            for (const bool bold : {false, true}) {
                const std::string name = TtfFontMetrics::fileName(family, bold);
                std::filesystem::copy_file(TtfFontMetrics::defaultFontFolder() / name,
                                           root_ / name);
            }
        }
    }
    ~FontFolderCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FontFolderCopy(const FontFolderCopy&) = delete;
    FontFolderCopy& operator=(const FontFolderCopy&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    // Keeps only the first `bytes` bytes of the file, as a broken download or copy would.
    void cut(const std::string& name, std::uintmax_t bytes) const {
        std::filesystem::resize_file(root_ / name, bytes);
    }
    void remove(const std::string& name) const { std::filesystem::remove(root_ / name); }

private:
    std::filesystem::path root_;
};

TEST(FontFileCheckTest, TheRealFontFilesPass) {
    TtfFontMetrics metrics;
    EXPECT_NO_THROW(metrics.checkFontFiles());
    // And measured after the check as before it.
    EXPECT_GT(metrics.textWidth(STORY, TtfFontMetrics::CHECK_TEXT), 0.0F);
}

struct DamagedFontCase {
    const char* name;
    FontFace face;
    // Absent: the file is removed; else it is cut to this many bytes.
    std::optional<std::uintmax_t> keptBytes;
    const char* expected;

    friend void PrintTo(const DamagedFontCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFontTest : public ::testing::TestWithParam<DamagedFontCase> {
protected:
    DamagedFontTest() {
        const DamagedFontCase& c = GetParam();
        const std::string name = TtfFontMetrics::fileName(c.face.family, c.face.bold);
        if (c.keptBytes) {
            fonts_.cut(name, *c.keptBytes);
        } else {
            fonts_.remove(name);
        }
        file_ = (fonts_.root() / name).string();
    }

    FontFolderCopy fonts_;
    std::string file_;
};

// A damaged file fails the check at once, and the face on its first use, naming the file
// and what is wrong with it; the sound files beside it still measure.
TEST_P(DamagedFontTest, FailsNamingTheFileAndWhatFailed) {
    const DamagedFontCase& c = GetParam();
    const std::string expected = file_ + " " + c.expected;
    {
        TtfFontMetrics metrics(fonts_.root());
        try {
            metrics.checkFontFiles();
            FAIL() << "the check let a damaged font file through";
        } catch (const GameError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(expected));
        }
    }
    TtfFontMetrics metrics(fonts_.root());
    try {
        (void)metrics.textWidth(c.face, "Привет");
        FAIL() << "measured with a damaged font file";
    } catch (const GameError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(file_)) << error.what();
    }
    const FontFace other{c.face.family == FontFamily::Serif ? FontFamily::Sans : FontFamily::Serif,
                         c.face.bold, 40};
    EXPECT_GT(metrics.textWidth(other, "Привет"), 0.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFontTest,
    ::testing::Values(
        // Opens and even measures, but draws nothing: every label of the game was blank.
        DamagedFontCase{"sans_cut_to_20_kb", FontFace{FontFamily::Sans, false, 40}, 20480,
                        "(PT Sans Regular) is damaged: it draws \"Аа Zz 0\" without a single "
                        "pixel"},
        DamagedFontCase{"serif_bold_cut_to_20_kb", FontFace{FontFamily::Serif, true, 45}, 20480,
                        "(PT Serif Bold) is damaged: it draws"},
        DamagedFontCase{"serif_cut_to_1_kb", STORY, 1024,
                        "(PT Serif Regular): Couldn't load font file"},
        DamagedFontCase{"sans_bold_empty", FontFace{FontFamily::Sans, true, 52}, 0,
                        "(PT Sans Bold): "},
        DamagedFontCase{"serif_missing", STORY, std::nullopt, "(PT Serif Regular)"}),
    [](const ::testing::TestParamInfo<DamagedFontCase>& tested) { return tested.param.name; });

class LongStepLayoutTest : public ::testing::Test {
protected:
    TextLayoutRequest storyPage() {
        TextLayoutRequest r;
        r.runs = RichText::parse(text_);
        r.width = 1000.0F;
        r.height = 1100.0F;
        r.fontSize = 45;
        r.pageMode = true;
        return r;
    }

    std::string text_ = readFixture("long_step_ru.txt");
};

TEST_F(LongStepLayoutTest, PagesHoldEveryWordWithinTheRect) {
    TtfFontMetrics metrics;
    TextLayout layout(metrics);
    const TextLayoutResult& result = layout.layout(storyPage());

    std::string laidOut;
    for (const TextPage& page : result.pages) {
        EXPECT_LE(static_cast<float>(page.lineCount) * result.lineHeight, 1100.0F);
        for (std::size_t i = page.firstLine; i < page.firstLine + page.lineCount; ++i) {
            const LaidOutLine& line = result.lines[i];
            EXPECT_LE(line.width, 1000.0F);
            std::string text;
            for (const LaidOutRun& run : line.runs) {
                text += run.text;
            }
            // The line drawn as one string is as wide as the layout says, give or take the
            // kerning across the spaces it measured apart.
            const float start = line.runs.empty() ? 0.0F : line.runs.front().x;
            EXPECT_NEAR(metrics.textWidth(STORY, text), line.width - start, 8.0F) << text;
            laidOut += text + "\n";
        }
    }
    EXPECT_EQ(words(laidOut), words(text_));
}

TEST_F(LongStepLayoutTest, PageCountIsStable) {
    TtfFontMetrics first;
    TextLayout firstLayout(first);
    const TextLayoutResult& a = firstLayout.layout(storyPage());

    TtfFontMetrics second;
    TextLayout secondLayout(second);
    const TextLayoutResult& b = secondLayout.layout(storyPage());
    EXPECT_EQ(a, b);
    // What a player sees for this step with PT Serif 45 in the reader's 1000 x 1100 text
    // area: 18 lines of 59 px a page. A change here means the fonts or the line breaking
    // changed, and page counts players know change with them.
    EXPECT_EQ(a.lines.size(), 101U);
    EXPECT_EQ(a.pageCount(), 6U);

    second.clearWidthCache();
    secondLayout.invalidate();
    EXPECT_EQ(secondLayout.layout(storyPage()), a);
}

}  // namespace
}  // namespace inkvale::test
