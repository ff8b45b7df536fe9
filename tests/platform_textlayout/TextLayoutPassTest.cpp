/*
 * Runs TextLayoutPass over small element trees and checks what it leaves on the Text components:
 * page count, shown page, mark page and the stored layout. A test sets fields on a label, calls
 * run and reads the same fields back, so a change shows only after the next run. The fixture's
 * tests use fake metrics with round figures and a call counter, which also reveals whether a text
 * was laid out again. The last test switches to real fonts and expects the pass to agree with a
 * TextLayout used directly.
 */
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/elements/ContentSizeFitter.h"
#include "platform/elements/Element.h"
#include "platform/elements/Layout.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/Text.h"
#include "platform/elements/VerticalLayoutGroup.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "platform/text/FakeFontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/textlayout/TextLayoutPass.h"

namespace inkvale::test {
namespace {

// Fake metrics that count every question, so a test can tell a kept layout from a new one.
class CountingFontMetrics final : public FontMetrics {
public:
    float textWidth(const FontFace& face, std::string_view utf8) override {
        ++calls;
        return fake_.textWidth(face, utf8);
    }
    LineMetrics lineMetrics(const FontFace& face) override {
        ++calls;
        return fake_.lineMetrics(face);
    }

    // Only goes up and is never reset, so tests note the value before a run and compare it with
    // the value after.
    std::size_t calls = 0;

private:
    FakeFontMetrics fake_;
};

// n words "wwww" apart by single spaces.
std::string words(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += (i == 0 ? "" : " ");
        out += "wwww";
    }
    return out;
}

// Size 10 on the fake metrics: 5 px a character, 12 px a line.
class TextPassFixture : public ::testing::Test {
protected:
    // A label hanging from the canvas' upper-left corner.
    Element& label(const std::string& name, float width, float height, const std::string& text,
                   Element* parent = nullptr) {
        // Without a parent the label goes under root, so several labels in one test are siblings
        // there.
        Element& e = (parent != nullptr ? *parent : root).addChild(name);
        RectTransform& t = e.editRectTransform();
        // Both anchors sit on one point, so the size delta set below is the rect's own size and
        // tests can quote width and height directly.
        t.setAnchors({0, 1}, {0, 1});
        t.setPivot({0, 1});
        t.setAnchoredPosition({0, 0});
        t.setSizeDelta({width, height});
        Text& label = e.add<Text>();
        label.text = text;
        label.fontSize = 10;
        return e;
    }

    // The element must carry a Text, as those made by label do: the pointer is dereferenced
    // without a check.
    static Text& textOf(Element& e) { return *e.get<Text>(); }

    // Keeps the width, so lines wrap as before and only the number of lines a page can change.
    static void setHeight(Element& e, float height) {
        RectTransform& t = e.editRectTransform();
        t.setSizeDelta({t.sizeDelta().x, height});
    }

    Element root{"Root"};
    // Declared before pass, which is built from it: members are constructed in the order they are
    // declared.
    CountingFontMetrics metrics;
    TextLayoutPass pass{metrics};
};

// Lines a page are the height divided by 12, rounded down but at least one; pages are the lines
// divided by that, rounded up. So 47.9 px holds 3 lines and seven lines need 3 pages, while 48 px
// holds 4 and they need 2. An empty text still has one page.
TEST_F(TextPassFixture, PageCountIsPagesOfWholeLinesInTheRect) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        float height;
        int pages;
    };
    const std::vector<Case> cases = {
        // Seven lines; 36 px holds three of 12 px: 3 + 3 + 1.
        {"three a page", "1\n2\n3\n4\n5\n6\n7", 100, 36, 3},
        {"a hair short of four lines", "1\n2\n3\n4\n5\n6\n7", 100, 47.9F, 3},
        {"four a page", "1\n2\n3\n4\n5\n6\n7", 100, 48, 2},
        {"all on one", "1\n2\n3\n4\n5\n6\n7", 100, 84, 1},
        // Shorter than a line: still a line a page.
        {"lower than a line", "1\n2\n3\n4\n5\n6\n7", 100, 5, 7},
        // Four words (19 characters, 95 px) a line in 100 px: 12 words make 3 lines.
        {"wrapped, one line a page", words(12), 100, 12, 3},
        // 195 px for eight words in 200 px: 2 lines.
        {"wrapped wider", words(12), 200, 12, 2},
        {"empty text", "", 100, 36, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each row, so its label starts with no layout from the row before.
        Element scene("Scene");
        Element& e = scene.addChild("Label");
        RectTransform& t = e.editRectTransform();
        t.setAnchors({0, 1}, {0, 1});
        t.setPivot({0, 1});
        t.setSizeDelta({c.width, c.height});
        Text& text = e.add<Text>();
        text.text = c.text;
        text.fontSize = 10;
        text.pageMode = true;
        pass.run(scene);
        EXPECT_EQ(text.pageCount, c.pages);
        const TextLayoutResult* result = TextLayoutPass::result(text);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->pageCount(), static_cast<std::size_t>(c.pages));
    }
}

// A label that is not rich text shows its tags as the characters they are, and switching
// the flag on the same text lays it out again.
TEST_F(TextPassFixture, APlainLabelDrawsTagsAsText) {
    Element& e = label("Label", 400, 24, "<b>Яна</b> <color=#FF0000>x</color>");
    textOf(e).richText = false;
    pass.run(root);
    // Holds the element by reference and asks for the result at each call, so the same lambda
    // reads the layout before and after the flag changes.
    const auto drawn = [&e] {
        std::string out;
        bool bold = false;
        for (const LaidOutLine& line : TextLayoutPass::result(textOf(e))->lines) {
            for (const LaidOutRun& run : line.runs) {
                out += run.text;
                // A colour counts as well as bold, so the flag means that some tag took effect on
                // a run.
                bold = bold || run.bold || run.color.has_value();
            }
        }
        // Spaces are taken out so that the comparison rests on the visible characters alone, not
        // on how runs or line breaks treat the gap between the words.
        std::erase(out, ' ');
        return std::make_pair(out, bold);
    };
    EXPECT_EQ(drawn(), std::make_pair(std::string("<b>Яна</b><color=#FF0000>x</color>"), false));
    textOf(e).richText = true;
    pass.run(root);
    EXPECT_EQ(drawn(), std::make_pair(std::string("Янаx"), true));
}

TEST_F(TextPassFixture, OutsidePageModeThereIsOnePage) {
    // The 12 px rect holds one line of the three. Outside page mode the layout still keeps all
    // three lines, and the shown page 3 is brought back to 1.
    Element& e = label("Label", 100, 12, "1\n2\n3");
    textOf(e).shownPage = 3;
    pass.run(root);
    EXPECT_EQ(textOf(e).pageCount, 1);
    EXPECT_EQ(textOf(e).shownPage, 1);
    EXPECT_EQ(TextLayoutPass::result(textOf(e))->lines.size(), 3U);
}

TEST_F(TextPassFixture, ShownPageIsKeptWithinThePages) {
    struct Case {
        int asked;
        int shown;
    };
    // Seven lines at three a page give pages 1 to 3. Requests above that range end at 3 and those
    // below it at 1; the pass writes the corrected number back to the label.
    for (const Case c :
         {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{99, 3}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE(c.asked);
        Element scene("Scene");
        Element& e = label("Label", 100, 36, "1\n2\n3\n4\n5\n6\n7", &scene);
        textOf(e).pageMode = true;
        textOf(e).shownPage = c.asked;
        pass.run(scene);
        EXPECT_EQ(textOf(e).shownPage, c.shown);
    }
}

TEST_F(TextPassFixture, ChangingTheRectHeightRepaginates) {
    Element& e = label("Label", 100, 36, "1\n2\n3\n4\n5\n6\n7");
    Text& text = textOf(e);
    text.pageMode = true;
    pass.run(root);
    ASSERT_EQ(text.pageCount, 3);
    text.shownPage = 3;

    // Four lines a page leave two pages, so shown page 3 drops to 2. That page starts at line
    // index 4 and holds the remaining three lines, hence {4, 3}.
    setHeight(e, 48);
    pass.run(root);
    EXPECT_EQ(text.pageCount, 2);
    EXPECT_EQ(text.shownPage, 2);
    const TextLayoutResult& result = *TextLayoutPass::result(text);
    ASSERT_EQ(result.pages.size(), 2U);
    EXPECT_EQ(result.pages[1], (TextPage{4, 3}));

    // Two lines a page make four pages again. The shown page stays 2: the earlier correction
    // replaced the requested 3, which is not remembered.
    setHeight(e, 24);
    pass.run(root);
    EXPECT_EQ(text.pageCount, 4);
    EXPECT_EQ(text.shownPage, 2);
}

// The page is that of the last line with visible text before the mark, not of the mark itself.
// With "1\n2\n3\n" before it, the mark stands at the start of "4", which opens page 2, yet the
// answer is 1 because "3" is on page 1. Thirteen words wrap to four lines, so the last of them
// lands on page 2.
TEST_F(TextPassFixture, TheMarkPageHoldsTheLastInkedLineBeforeTheMark) {
    // Three lines a page (36 px of 12 px lines), 100 px wide: four "wwww" words fill a line.
    struct Case {
        const char* what;
        std::string before;
        std::string after;
        bool pageMode;
        int markPage;
    };
    const std::vector<Case> cases = {
        {"ends on the second page", "1\n2\n3\n4\n", "5\n6\n7", true, 2},
        {"ends on the last line of the first page", "1\n2\n3\n", "4\n5", true, 1},
        // The blank lines after "3" spill onto page 2; page 1 holds what was read last.
        {"blank lines after it do not count", "1\n2\n3\n\n\n", "4\n5", true, 1},
        // Wrapped: 12 words are three lines, so the part before ends on page 1's last line.
        {"wrapped lines", words(12) + "\n", "6\n7\n8", true, 1},
        {"wrapped onto the next page", words(13) + "\n", "6\n7\n8", true, 2},
        {"nothing before the mark", "", "1\n2\n3\n4", true, 1},
        {"outside page mode", "1\n2\n3\n4\n", "5", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Element scene("Scene");
        Element& e = label("Label", 100, 36, c.before + c.after, &scene);
        Text& text = textOf(e);
        text.pageMode = c.pageMode;
        // An offset in bytes into the label's text, pointing at the first byte of the part after
        // the mark.
        text.markByte = c.before.size();
        pass.run(scene);
        EXPECT_EQ(text.markPage, c.markPage);
    }
}

TEST_F(TextPassFixture, MovingOrDroppingTheMarkMovesItsPage) {
    Element& e = label("Label", 100, 36, "1\n2\n3\n4\n5\n6\n7\n8");
    Text& text = textOf(e);
    text.pageMode = true;
    text.markByte = 14;  // after "7\n"
    pass.run(root);
    EXPECT_EQ(text.markPage, 3);
    // Text and rect are untouched here; moving the mark alone must be enough for the next run to
    // update its page.
    text.markByte = 6;  // after "3\n"
    pass.run(root);
    EXPECT_EQ(text.markPage, 1);
    setHeight(e, 24);  // two lines a page
    pass.run(root);
    EXPECT_EQ(text.markPage, 2) << "the same line on the new pages";
    // npos means there is no mark, and the page goes back to 1.
    text.markByte = std::string::npos;
    pass.run(root);
    EXPECT_EQ(text.markPage, 1);
}

TEST_F(TextPassFixture, TheLabelsSettingsReachTheLayout) {
    // "aaaa" at size 10 is 20 px wide (bold: 24 px).
    Element& e = label("Label", 100, 36, "aaaa");
    Text& text = textOf(e);
    text.alignment = Alignment::MiddleCenter;
    pass.run(root);
    const TextLayoutResult* result = TextLayoutPass::result(text);
    ASSERT_EQ(result->lines.size(), 1U);
    // Centred: (100 - 20) / 2 = 40 across and (36 - 12) / 2 = 12 down.
    EXPECT_FLOAT_EQ(result->lines[0].x, 40.0F);
    EXPECT_FLOAT_EQ(result->lines[0].y, 12.0F);

    text.alignment = Alignment::LowerRight;
    text.bold = true;
    pass.run(root);
    result = TextLayoutPass::result(text);
    // Bold widens the text to 24 px, so flush right starts at 100 - 24 = 76; flush with the
    // bottom, the line starts at 36 - 12 = 24.
    EXPECT_FLOAT_EQ(result->lines[0].x, 76.0F);
    EXPECT_FLOAT_EQ(result->lines[0].y, 24.0F);

    // Best fit from size 20 in a 12 px high rect: 1.2 x size fits up to size 10.
    text.bold = false;
    text.fontSize = 20;
    text.bestFit = true;
    text.bestFitMaxSize = 40;
    setHeight(e, 12);
    pass.run(root);
    // Size 10 needs exactly 12 px and size 11 would need 13.2, so neither the label's size of 20
    // nor the maximum of 40 decides here.
    EXPECT_EQ(TextLayoutPass::result(text)->fontSize, 10);
    // Never above the best-fit maximum.
    text.bestFitMaxSize = 8;
    pass.run(root);
    EXPECT_EQ(TextLayoutPass::result(text)->fontSize, 8);

    // Rich text is parsed: the tag is not shown and makes its run bold.
    text.bestFit = false;
    text.fontSize = 10;
    text.text = "<b>aa</b>aa";
    pass.run(root);
    const LaidOutLine& line = TextLayoutPass::result(text)->lines.at(0);
    ASSERT_EQ(line.runs.size(), 2U);
    EXPECT_EQ(line.runs[0].text, "aa");
    EXPECT_TRUE(line.runs[0].bold);
    // Two bold characters of 6 px and two plain ones of 5 px.
    EXPECT_FLOAT_EQ(line.width, 22.0F);
}

TEST_F(TextPassFixture, UnchangedInputsAreNotLaidOutAgain) {
    Element& e = label("Label", 100, 36, words(12));
    Text& text = textOf(e);
    text.pageMode = true;
    pass.run(root);
    // Shows that the counter does see layout work; otherwise the zero difference below would prove
    // nothing.
    ASSERT_GT(metrics.calls, 0U);
    const TextLayoutResult* first = TextLayoutPass::result(text);

    const std::size_t before = metrics.calls;
    pass.run(root);
    pass.layoutTexts(root);
    // Something else in the tree changing relays the elements, not the text.
    root.addChild("Other").editRectTransform().setSizeDelta({10, 10});
    // True because the new element made the tree lay out its elements again; the counter below
    // shows that the label's text was left alone.
    EXPECT_TRUE(pass.run(root));
    EXPECT_EQ(metrics.calls - before, 0U);
    // The same pointer, so the stored result was kept and not replaced by an equal one.
    EXPECT_EQ(TextLayoutPass::result(text), first);

    struct Change {
        const char* what;
        // A plain function pointer is enough since the lambdas in the table capture nothing.
        void (*apply)(Element&);
    };
    // The changes pile up on one label, so each row must alter one input of the state left by the
    // row before. That is why the height row repeats the width of 120: only the height differs
    // from the previous 36. Keep this in mind when adding or reordering rows.
    const std::vector<Change> changes = {
        {"text", [](Element& x) { x.get<Text>()->text += " wwww"; }},
        {"font size", [](Element& x) { x.get<Text>()->fontSize = 11; }},
        {"bold", [](Element& x) { x.get<Text>()->bold = true; }},
        {"family", [](Element& x) { x.get<Text>()->font = Text::FontFamily::Serif; }},
        {"alignment", [](Element& x) { x.get<Text>()->alignment = Alignment::UpperRight; }},
        {"best fit", [](Element& x) { x.get<Text>()->bestFit = true; }},
        {"best fit maximum", [](Element& x) { x.get<Text>()->bestFitMaxSize = 9; }},
        {"page mode", [](Element& x) { x.get<Text>()->pageMode = false; }},
        {"rect width",
         [](Element& x) {
             x.editRectTransform().setSizeDelta({120, 36});
         }},
        {"rect height",
         [](Element& x) {
             x.editRectTransform().setSizeDelta({120, 40});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(e);
        const std::size_t unchanged = metrics.calls;
        // The first run after a change must question the metrics again; the second, with nothing
        // changed since, must not.
        pass.run(root);
        EXPECT_GT(metrics.calls, unchanged);
        const std::size_t laidOut = metrics.calls;
        pass.run(root);
        EXPECT_EQ(metrics.calls, laidOut);
    }
}

TEST_F(TextPassFixture, AFittedTextGrowsToItsLaidOutHeight) {
    // Twelve words in 100 px: 3 lines of 12 px.
    Element& e = label("Body", 100, 5, words(12));
    e.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The label starts 5 px high, so true here reports that elements were laid out again to reach
    // the measured height.
    EXPECT_TRUE(pass.run(root));
    EXPECT_FLOAT_EQ(e.localRect().height, 36.0F);
    // The test adds no LayoutElement itself; after the run the element has one that carries the
    // measured height.
    ASSERT_NE(e.get<LayoutElement>(), nullptr);
    EXPECT_EQ(e.get<LayoutElement>()->preferredHeight(), 36.0F);
    // Laid out in its grown rect: all three lines on the one page.
    const TextLayoutResult* result = TextLayoutPass::result(textOf(e));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->lines.size(), 3U);
    EXPECT_TRUE(result->fits);
    // Settled: the next frame relays nothing.
    EXPECT_FALSE(root.isLayoutDirty());
    EXPECT_FALSE(pass.run(root));

    // Five words are 24 characters, 120 px, so they wrap to two lines in 100 px. The fitted height
    // must shrink as well as grow.
    textOf(e).text = words(5);
    pass.run(root);
    EXPECT_FLOAT_EQ(e.localRect().height, 24.0F);
    // Measured at the width passed in, not at the rect's: 200 px holds all five words on one line,
    // and 20 px holds exactly one word a line, giving five lines of 12 px.
    EXPECT_FLOAT_EQ(pass.preferredHeight(e, 200), 12.0F);
    EXPECT_FLOAT_EQ(pass.preferredHeight(e, 20), 60.0F);
}

TEST_F(TextPassFixture, ADialogSizesToItsBody) {
    // A 200 px dialog with 10 px padding around a body that fills its width: 180 px holds
    // seven words (34 characters), so twelve words take 2 lines.
    Element& dialog = root.addChild("Dialog");
    RectTransform& t = dialog.editRectTransform();
    t.setAnchors({0, 1}, {0, 1});
    t.setPivot({0, 1});
    t.setSizeDelta({200, 0});
    auto& group = dialog.add<VerticalLayoutGroup>();
    group.setPadding({10, 10, 10, 10});
    group.setChildControlSize(true, true);
    // Only the width is stretched to fill the dialog; the height is left to the body's measured
    // text.
    group.setChildForceExpand(true, false);
    dialog.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Element& body = dialog.addChild("Body");
    Text& text = body.add<Text>();
    text.text = words(12);
    text.fontSize = 10;
    body.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    pass.run(root);
    EXPECT_FLOAT_EQ(body.localRect().width, 180.0F);
    EXPECT_FLOAT_EQ(body.localRect().height, 24.0F);
    EXPECT_FLOAT_EQ(dialog.localRect().height, 44.0F);
    EXPECT_FLOAT_EQ(pass.preferredHeight(body, 180), 24.0F);
}

// A text is left out in three ways: its element is inactive, an ancestor is inactive, or the Text
// itself is disabled. Such a label keeps the fields it had and has no stored result.
TEST_F(TextPassFixture, InactiveTextsAreSkipped) {
    Element& hidden = label("Hidden", 100, 36, "1\n2\n3\n4\n5\n6\n7");
    Element& panel = root.addChild("Panel");
    Element& inner = label("Inner", 100, 36, "1\n2\n3\n4\n5\n6\n7", &panel);
    Element& disabled = label("Disabled", 100, 36, "1\n2\n3\n4\n5\n6\n7");
    Element& shown = label("Shown", 100, 36, "1\n2\n3\n4\n5\n6\n7");
    for (Element* e : {&hidden, &inner, &disabled, &shown}) {
        textOf(*e).pageMode = true;
        // Page 9 is beyond the three pages, so a label that the pass does reach shows it by coming
        // back with 3.
        textOf(*e).shownPage = 9;
    }
    hidden.setActive(false);
    panel.setActive(false);
    textOf(disabled).setEnabled(false);

    pass.run(root);
    EXPECT_EQ(textOf(shown).pageCount, 3);
    for (Element* e : {&hidden, &inner, &disabled}) {
        SCOPED_TRACE(e->name());
        EXPECT_EQ(textOf(*e).pageCount, 1);
        EXPECT_EQ(textOf(*e).shownPage, 9);
        EXPECT_EQ(TextLayoutPass::result(textOf(*e)), nullptr);
    }

    // Becoming active is enough for the next run to lay the label out and correct its shown page.
    panel.setActive(true);
    pass.run(root);
    EXPECT_EQ(textOf(inner).pageCount, 3);
    EXPECT_EQ(textOf(inner).shownPage, 3);

    // A pass over an inactive subtree lays out nothing in it.
    hidden.setActive(true);
    panel.setActive(false);
    // One line would give one page, so the count staying at 3 proves the new text was not laid
    // out. The pass starts at inner, which is active itself, so its inactive parent must be taken
    // into account.
    textOf(inner).text = "1";
    EXPECT_FALSE(pass.layoutTexts(inner));
    EXPECT_EQ(textOf(inner).pageCount, 3);
}

TEST_F(TextPassFixture, MeasuringAnElementWithoutTextFailsNamingIt) {
    Element& plain = root.addChild("PanelTitle");
    try {
        (void)pass.preferredHeight(plain, 100);
        FAIL() << "expected a GameError";
    } catch (const GameError& error) {
        // Searches for the name with its quotes, so the message must quote the element and not
        // merely contain the word.
        EXPECT_NE(std::string(error.what()).find("'PanelTitle'"), std::string::npos)
            << error.what();
    }
}

// Reads the file byte for byte and throws if it cannot be opened, so a missing fixture does not
// turn into an empty, one-page text.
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

TEST(TextLayoutPassRealFontTest, TheReadersLongStepHasTheLayoutsPageCount) {
    const std::string story = readFixture("long_step_ru.txt");
    TtfFontMetrics metrics;

    // The expected figure comes from a direct layout with the same metrics, text, size and rect as
    // the label below, so no page count is tied to the font's exact widths.
    TextLayout alone(metrics);
    TextLayoutRequest request;
    request.runs = RichText::parse(story);
    request.width = 1000.0F;
    request.height = 1100.0F;
    request.family = FontFamily::Serif;
    request.fontSize = 45;
    request.pageMode = true;
    const std::size_t expected = alone.layout(request).pageCount();
    // With a single page the counts could agree without any splitting having been tested.
    ASSERT_GT(expected, 1U);

    Element root("CanvasMiniQuest");
    Element& e = root.addChild("Text");
    RectTransform& t = e.editRectTransform();
    t.setAnchors({0, 1}, {0, 1});
    t.setPivot({0, 1});
    t.setSizeDelta({1000, 1100});
    Text& text = e.add<Text>();
    text.text = story;
    text.font = Text::FontFamily::Serif;
    text.fontSize = 45;
    text.pageMode = true;
    TextLayoutPass pass(metrics);
    pass.run(root);
    EXPECT_EQ(text.pageCount, static_cast<int>(expected));
    // Equal page counts could hide different wrapping, so the lines themselves are compared too.
    EXPECT_EQ(TextLayoutPass::result(text)->lines, alone.layout(request).lines);
}

}  // namespace
}  // namespace inkvale::test
