#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Color.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Camera.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/engine/EngineHost.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/textlayout/TextLayoutPass.h"

namespace inkvale::test {
namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

Rgb rgbOf(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
            static_cast<int>(argb & 0xFFU)};
}

bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool isDark(Rgb c) {
    return c.r + c.g + c.b < 3 * 110;
}

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb BLUE{0x3E, 0x7C, 0xB1};
constexpr Rgb RED{255, 0, 0};
constexpr Rgb PURE_BLUE{0, 0, 255};
constexpr Rgb GREEN{0, 0xAA, 0};

// An element's rect in output pixels of a 1080 x 1920 frame: left, top, right, bottom.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The fixture scene drawn headless at the reference size, so one output pixel is one
// reference pixel and rects read straight off the layout.
class SceneRendererTest : public ::testing::Test {
public:
    SceneRendererTest() {
        host.useFontMetrics(metrics);
        capture.attach(host.loop());
        host.loadScene("RenderTest");
        host.wait(0.5);
    }
    ~SceneRendererTest() override { capture.detach(); }
    SceneRendererTest(const SceneRendererTest&) = delete;
    SceneRendererTest& operator=(const SceneRendererTest&) = delete;

protected:
    Element& element(const std::string& name) { return host.require(name, true); }

    Box box(const std::string& name) {
        const Rect& r = element(name).rect();
        return {static_cast<int>(r.x), static_cast<int>(1920.0F - r.yMax()),
                static_cast<int>(r.xMax()), static_cast<int>(1920.0F - r.y)};
    }

    Rgb at(int x, int y) { return rgbOf(capture.pixel(x, y)); }

    int countIn(const Box& b, bool (*test)(Rgb)) {
        int count = 0;
        for (int y = b.top; y < b.bottom; ++y) {
            for (int x = b.left; x < b.right; ++x) {
                count += test(at(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    // Which rows of a box hold dark pixels: a rough picture of the lines drawn there.
    std::vector<int> darkPerRow(const Box& b) {
        std::vector<int> rows;
        for (int y = b.top; y < b.bottom; ++y) {
            int dark = 0;
            for (int x = b.left; x < b.right; ++x) {
                dark += isDark(at(x, y)) ? 1 : 0;
            }
            rows.push_back(dark);
        }
        return rows;
    }

    Process process;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    EngineHost host{std::filesystem::path(INKVALE_SDL_TEST_FIXTURES) / "content"};
    SoftwareFrameCapture capture{host.scenes(), metrics, decoder};
};

TEST_F(SceneRendererTest, ImagesFillTheirRectsAndNineSliceKeepsTheCorners) {
    capture.render();
    const Box button = box("BlueButton");
    ASSERT_EQ(button.right - button.left, 400);
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{button.left + 1, button.top + 1},
                                          {button.right - 2, button.bottom - 2},
                                          {(button.left + button.right) / 2, button.top + 70}}) {
        EXPECT_TRUE(near(at(x, y), BLUE)) << x << "," << y;
    }
    EXPECT_TRUE(near(at(button.left - 2, button.top + 70), WHITE));
    EXPECT_TRUE(near(at(button.right + 1, button.top + 70), WHITE));
    EXPECT_TRUE(near(at(button.left + 70, button.bottom + 1), WHITE));

    // Sliced: the blue corners keep the sprite's own 30 px; past them it is red.
    const Box sliced = box("Sliced");
    EXPECT_TRUE(near(at(sliced.left + 15, sliced.top + 15), PURE_BLUE, 10));
    EXPECT_TRUE(near(at(sliced.right - 15, sliced.bottom - 15), PURE_BLUE, 10));
    EXPECT_TRUE(near(at(sliced.left + 45, sliced.top + 15), RED, 10));
    EXPECT_TRUE(near(at(sliced.left + 15, sliced.top + 45), RED, 10));
    // Stretched: the corners grow with the rect (a third of 300 x 150).
    const Box stretched = box("Stretched");
    EXPECT_TRUE(near(at(stretched.left + 80, stretched.top + 40), PURE_BLUE, 10));
    EXPECT_TRUE(near(at(stretched.left + 150, stretched.top + 75), RED, 10));
}

TEST_F(SceneRendererTest, LabelsDrawDarkTextWithinTheirRects) {
    capture.render();
    const Box label = box("Label");
    // Two lines of 45 px text: thousands of dark pixels, all inside the rect.
    EXPECT_GT(countIn(label, isDark), 3000);
    EXPECT_EQ(countIn(Box{label.left - 30, label.top, label.left - 2, label.bottom}, isDark), 0);
    EXPECT_EQ(countIn(Box{label.left, label.bottom + 2, label.right, label.bottom + 30}, isDark),
              0);

    // Right-aligned: the drawn line ends at the rect's right edge, as laid out, so the
    // glyph advances agree with the widths the layout measured.
    const Box right = box("RightLabel");
    EXPECT_EQ(countIn(Box{right.right + 2, right.top, right.right + 60, right.bottom}, isDark), 0);
    EXPECT_GT(countIn(Box{right.right - 25, right.top, right.right + 2, right.bottom}, isDark), 20);
    // The line is as wide as the layout says: its leftmost ink is within a few pixels.
    const TextLayoutResult* laidOut = TextLayoutPass::result(*element("RightLabel").get<Text>());
    ASSERT_NE(laidOut, nullptr);
    ASSERT_EQ(laidOut->lines.size(), 1U);
    int leftmost = right.right;
    for (int y = right.top; y < right.bottom; ++y) {
        for (int x = right.left; x < right.right; ++x) {
            if (isDark(at(x, y))) {
                leftmost = std::min(leftmost, x);
            }
        }
    }
    EXPECT_NEAR(static_cast<float>(leftmost), static_cast<float>(right.left) + laidOut->lines[0].x,
                6.0F);
}

TEST_F(SceneRendererTest, AScrollViewClipsItsContentToTheViewport) {
    capture.render();
    const Box viewport = box("Scroll");
    const Box tall = box("Tall");
    ASSERT_GT(tall.bottom, viewport.bottom + 100);
    EXPECT_TRUE(near(at(viewport.left + 10, viewport.top + 10), RED));
    EXPECT_TRUE(near(at(viewport.right - 10, viewport.bottom - 2), RED));
    // The content goes on below the viewport, but is not drawn there.
    EXPECT_TRUE(near(at(viewport.left + 10, viewport.bottom + 2), WHITE));
    // (The band just below it is otherwise bare.)
    EXPECT_EQ(countIn(Box{tall.left, viewport.bottom + 1, tall.right, viewport.bottom + 90},
                      [](Rgb c) { return near(c, RED, 40); }),
              0);
}

TEST_F(SceneRendererTest, GroupAlphaLayersAndRotationShapeWhatIsDrawn) {
    capture.render();
    // Black at half alpha over white.
    const Box faded = box("Faded");
    const Rgb grey = at(faded.left + 100, faded.top + 50);
    EXPECT_TRUE(near(grey, Rgb{128, 128, 128}, 4)) << grey.r << "," << grey.g << "," << grey.b;
    // The camera does not draw the "Secret" layer.
    const Box secret = box("SecretInk");
    EXPECT_TRUE(near(at(secret.left + 100, secret.top + 50), WHITE));
    // A 300 x 40 bar turned a quarter about its centre stands upright there.
    const Box bar = box("Rotated");
    const int cx = (bar.left + bar.right) / 2;
    const int cy = (bar.top + bar.bottom) / 2;
    EXPECT_TRUE(near(at(cx, cy - 130), GREEN));
    EXPECT_TRUE(near(at(cx, cy + 130), GREEN));
    EXPECT_TRUE(near(at(cx - 130, cy), WHITE));
    EXPECT_TRUE(near(at(cx + 130, cy), WHITE));
}

TEST_F(SceneRendererTest, ASceneWhoseCameraIsOffDrawsNothing) {
    host.loadScene("RenderOverlay");
    capture.render();
    const Box button = box("BlueButton");
    EXPECT_TRUE(near(at(button.left + 50, button.top + 50), BLUE));
    EXPECT_TRUE(near(at(1000, 1900), WHITE));

    element("Overlay Camera").get<Camera>()->setEnabled(true);
    host.frames(1);
    capture.render();
    EXPECT_TRUE(near(at(button.left + 50, button.top + 50), Rgb{0, 255, 0}));
    EXPECT_TRUE(near(at(1000, 1900), Rgb{0, 255, 0}));
}

TEST_F(SceneRendererTest, AFadeEasesInOnFrameTimeAndKeepsRedrawingUntilDone) {
    const Box fader = box("Fader");
    const int x = fader.left + 100;
    const int y = fader.top + 50;
    capture.render();
    EXPECT_TRUE(near(at(x, y), WHITE));

    element("Fader").get<Animator>()->setBool("isShowing", true);
    host.wait(SceneRenderer::TRANSITION_SECONDS / 2.0);
    EXPECT_TRUE(capture.renderer().needsRedraw());
    capture.render();
    const Rgb halfway = at(x, y);
    EXPECT_GT(halfway.r, 10);
    EXPECT_LT(halfway.r, 245);

    host.wait(SceneRenderer::TRANSITION_SECONDS);
    capture.render();
    EXPECT_TRUE(near(at(x, y), Rgb{0, 0, 0}));
    host.frames(1);
    EXPECT_FALSE(capture.renderer().needsRedraw());
}

// A flash thins the element out on its way in and leaves it whole; a fade-out takes it away.
TEST_F(SceneRendererTest, AFlashComesBackWholeAndAFadeOutLeavesNothing) {
    const Box fader = box("Fader");
    const int x = fader.left + 100;
    const int y = fader.top + 50;
    Animator& animator = *element("Fader").get<Animator>();
    animator.setBool("isShowing", true);
    host.wait(SceneRenderer::TRANSITION_SECONDS * 2.0);
    capture.render();
    ASSERT_TRUE(near(at(x, y), Rgb{0, 0, 0}));

    animator.setBool("flash", true);
    host.wait(SceneRenderer::TRANSITION_SECONDS / 2.0);
    capture.render();
    EXPECT_GT(at(x, y).r, 60) << "half-way through the flash the white below shows";
    host.wait(SceneRenderer::TRANSITION_SECONDS * 2.0);
    capture.render();
    EXPECT_TRUE(near(at(x, y), Rgb{0, 0, 0})) << "and the element is whole again";

    animator.setBool("gone", true);
    host.wait(SceneRenderer::TRANSITION_SECONDS * 2.0);
    capture.render();
    EXPECT_TRUE(near(at(x, y), WHITE));
}

TEST_F(SceneRendererTest, NothingIsRedrawnWhenNothingChanged) {
    SceneRenderer& renderer = capture.renderer();
    capture.render();
    host.frames(3);
    EXPECT_FALSE(renderer.needsRedraw());

    element("BlueButton").get<Image>()->color = Color{1.0F, 0.0F, 0.0F, 1.0F};
    host.frames(1);
    EXPECT_TRUE(renderer.needsRedraw());
    capture.render();
    host.frames(1);
    EXPECT_FALSE(renderer.needsRedraw());

    element("Label").get<Text>()->text = "Другая строка";
    host.frames(1);
    EXPECT_TRUE(renderer.needsRedraw());
    capture.render();

    // Glyphs are rendered once per face and size: drawing the same texts again neither
    // renders nor uploads any.
    const std::size_t atlases = renderer.glyphs().atlasCount();
    capture.render();
    const std::size_t again = renderer.glyphs().atlasCount();
    EXPECT_EQ(again, atlases);
    // Sans 45 and Serif 45 are the only faces on the screen.
    EXPECT_EQ(atlases, 2U);
    const int decodes = renderer.sprites().decodes();
    capture.render();
    EXPECT_EQ(renderer.sprites().decodes(), decodes);
}

// Far more glyphs than the first atlas rows hold: the atlas grows (and its texture is
// made anew) while the label is drawn, and the glyphs placed before that still show.
TEST_F(SceneRendererTest, AGrowingGlyphAtlasKeepsTheGlyphsDrawnBeforeIt) {
    Text& label = *element("Label").get<Text>();
    label.fontSize = 120;
    label.text =
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя "
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 ?!.,;:";
    host.frames(1);
    capture.render();
    const Box first = box("Label");
    // The first line: "АБВГ..." from the atlas' first row.
    const int inkOnFirstLine =
        countIn(Box{first.left, first.top, first.left + 400, first.top + 150}, isDark);
    EXPECT_GT(inkOnFirstLine, 2000);
    host.frames(1);
    capture.render();
    EXPECT_EQ(countIn(Box{first.left, first.top, first.left + 400, first.top + 150}, isDark),
              inkOnFirstLine);
}

TEST_F(SceneRendererTest, PageModeShowsTheChosenPage) {
    Text& pages = *element("Pages").get<Text>();
    ASSERT_GE(pages.pageCount, 2);
    const Box rect = box("Pages");
    capture.render();
    const std::vector<int> first = darkPerRow(rect);
    pages.shownPage = 2;
    host.frames(1);
    capture.render();
    const std::vector<int> second = darkPerRow(rect);
    EXPECT_NE(first, second);
    pages.shownPage = 1;
    host.frames(1);
    capture.render();
    EXPECT_EQ(darkPerRow(rect), first);
}

TEST_F(SceneRendererTest, AScreenshotIsAPngOfTheFrame) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "inkvale_render_test" / "frame.png";
    std::filesystem::remove(file);
    EXPECT_THROW(host.screenshot(file), GameError);
    EXPECT_FALSE(std::filesystem::exists(file));
    host.setFrameCapture(&capture);
    host.screenshot(file);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::string head(24, '\0');
    in.read(head.data(), 24);
    EXPECT_EQ(head.substr(1, 3), "PNG");
    // IHDR: width and height, big-endian, after the signature and the chunk header.
    const auto word = [&head](std::size_t at) {
        return (static_cast<unsigned char>(head[at]) << 24U) |
               (static_cast<unsigned char>(head[at + 1]) << 16U) |
               (static_cast<unsigned char>(head[at + 2]) << 8U) |
               static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(word(16), 1080U);
    EXPECT_EQ(word(20), 1920U);
    host.setFrameCapture(nullptr);
}

TEST(SceneRendererViewportTest, TheCanvasIsLetterboxedInAnyOutput) {
    Process process;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    EngineHost host{std::filesystem::path(INKVALE_SDL_TEST_FIXTURES) / "content"};
    host.useFontMetrics(metrics);
    SoftwareFrameCapture wide{host.scenes(), metrics, decoder, 1000, 1000};
    host.loadScene("RenderTest");
    wide.render();
    const CanvasViewport viewport = wide.renderer().viewport();
    EXPECT_FLOAT_EQ(viewport.scale, 1000.0F / 1920.0F);
    const auto bars = [](std::uint32_t argb) { return near(rgbOf(argb), Rgb{16, 11, 7}, 2); };
    EXPECT_TRUE(bars(wide.pixel(10, 500)));
    EXPECT_TRUE(bars(wide.pixel(990, 500)));
    EXPECT_TRUE(near(rgbOf(wide.pixel(500, 990)), WHITE));
    // The button, scaled: 400 reference pixels wide is about 208 output pixels.
    const float left = viewport.left + 100.0F * viewport.scale;
    const float top = viewport.top + 100.0F * viewport.scale;
    EXPECT_TRUE(
        near(rgbOf(wide.pixel(static_cast<int>(left) + 5, static_cast<int>(top) + 5)), BLUE));
    EXPECT_TRUE(near(rgbOf(wide.pixel(static_cast<int>(left + 400.0F * viewport.scale) + 3,
                                      static_cast<int>(top) + 5)),
                     WHITE));
}

}  // namespace
}  // namespace inkvale::test

namespace inkvale::test {
namespace {

// At an output size whose scale puts the slices' edges between pixels, the nine slices
// still meet: no background shows through between them.
TEST(SceneRendererOddScaleTest, NineSlicesMeetWithoutSeams) {
    Process process;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    EngineHost host{std::filesystem::path(INKVALE_SDL_TEST_FIXTURES) / "content"};
    host.useFontMetrics(metrics);
    constexpr int WIDTH = 757;
    constexpr float SCALE = static_cast<float>(WIDTH) / 1080.0F;
    SoftwareFrameCapture odd{host.scenes(), metrics, decoder, WIDTH, 1346};
    host.loadScene("RenderTest");
    odd.render();
    const Rect& r = host.require("Sliced").rect();
    const int left = static_cast<int>(std::ceil(r.x * SCALE)) + 1;
    const int right = static_cast<int>(r.xMax() * SCALE) - 1;
    const int top = static_cast<int>(std::ceil((1920.0F - r.yMax()) * SCALE)) + 1;
    const int bottom = static_cast<int>((1920.0F - r.y) * SCALE) - 1;
    const auto background = [&odd](int x, int y) {
        return near(rgbOf(odd.pixel(x, y)), WHITE, 40);
    };
    for (int x = left; x < right; ++x) {
        EXPECT_FALSE(background(x, (top + bottom) / 2)) << "a gap at column " << x;
        EXPECT_FALSE(background(x, top + 3)) << "a gap at column " << x << " of the top row";
    }
    for (int y = top; y < bottom; ++y) {
        EXPECT_FALSE(background((left + right) / 2, y)) << "a gap at row " << y;
        EXPECT_FALSE(background(left + 3, y)) << "a gap at row " << y << " of the left column";
    }
}

// At half size the glyphs come from a face of another pixel size, whose advances do not
// scale exactly; the words still land where the layout put them.
TEST(SceneRendererHalfSizeTest, LinesKeepTheirLaidOutWidthAtHalfSize) {
    Process process;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    EngineHost host{std::filesystem::path(INKVALE_SDL_TEST_FIXTURES) / "content"};
    host.useFontMetrics(metrics);
    SoftwareFrameCapture half{host.scenes(), metrics, decoder, 540, 960};
    host.loadScene("RenderTest");
    half.render();
    const Element& label = host.require("RightLabel");
    const TextLayoutResult* laidOut = TextLayoutPass::result(*label.get<Text>());
    ASSERT_NE(laidOut, nullptr);
    ASSERT_EQ(laidOut->lines.size(), 1U);
    const Rect& r = label.rect();
    const int top = static_cast<int>((1920.0F - r.yMax()) / 2.0F);
    const int bottom = static_cast<int>((1920.0F - r.y) / 2.0F);
    int leftmost = 540;
    int rightmost = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < 540; ++x) {
            if (isDark(rgbOf(half.pixel(x, y)))) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_NEAR(static_cast<float>(leftmost), (r.x + laidOut->lines[0].x) / 2.0F, 2.0F);
    EXPECT_NEAR(static_cast<float>(rightmost), r.xMax() / 2.0F, 2.0F);
}

}  // namespace
}  // namespace inkvale::test

namespace inkvale::test {
namespace {

// At the smallest window the story text is drawn from a 15 px face, whose hinted glyphs
// reach past their advances and overhang to the left: a one-letter word still keeps its
// space on both sides ("миг у палатки" once drew as "мигу палатки").
TEST(SceneRendererSmallSizeTest, AOneLetterWordKeepsItsSpacesAt360By640) {
    Process process;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    EngineHost host{std::filesystem::path(INKVALE_SDL_TEST_FIXTURES) / "content"};
    host.useFontMetrics(metrics);
    SoftwareFrameCapture small{host.scenes(), metrics, decoder, 360, 640};
    host.loadScene("RenderTest");
    Element& label = host.require("Label");
    Text& text = *label.get<Text>();
    text.font = Text::FontFamily::Serif;
    text.color = Color{0.0F, 0.0F, 0.0F, 1.0F};
    const float scale = 360.0F / 1080.0F;
    // The columns holding ink, left to right, of the label's first line.
    const auto inkColumns = [&] {
        host.layOut();
        small.render();
        const Rect& r = label.rect();
        const int top = static_cast<int>((1920.0F - r.yMax()) * scale);
        std::vector<int> columns;
        for (int x = 0; x < 360; ++x) {
            for (int y = top; y < top + 18; ++y) {
                const Rgb c = rgbOf(small.pixel(x, y));
                if ((c.r + c.g + c.b) / 3 < 200) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    };
    // Every phase of the line's start against the output pixels, a tenth of a pixel apart.
    int narrowest = 360;
    for (int tenth = 0; tenth < 30; ++tenth) {
        label.editRectTransform().setAnchoredPosition(
            {60.0F + static_cast<float>(tenth) * 0.1F / scale, -300.0F});
        text.text = "миг";
        const std::vector<int> word = inkColumns();
        ASSERT_FALSE(word.empty());
        text.text = "миг у палатки";
        const std::vector<int> line = inkColumns();
        const auto next = std::upper_bound(line.begin(), line.end(), word.back());
        ASSERT_NE(next, line.end());
        narrowest = std::min(narrowest, *next - word.back() - 1);
    }
    // A space is 11 px at 45, 3.7 px here. Drawn by the pens alone the hinted «г» and
    // «у» left three blank columns at the narrowest, which reads as no space at this size.
    EXPECT_GE(narrowest, 4) << "blank columns between «миг» and «у», at the narrowest";
}

}  // namespace
}  // namespace inkvale::test
