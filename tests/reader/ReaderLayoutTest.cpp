#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/FixedSafeArea.h"
#include "platform/SafeArea.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"
#include "platform/elements/Rect.h"
#include "platform/elements/Text.h"

// The reader's frame around the text (the chapter over it, the page of how many, a cue
// while it runs on, a fade as pages turn), its place inside the platform's safe area, and
// the answers standing in the middle of their area.

namespace inkvale::test {
namespace {

class ReaderLayoutTest : public ReaderSceneTest {
protected:
    // Every control of the reader scene, for where they may lie.
    std::vector<const Element*> controls() {
        std::vector<const Element*> found;
        const std::function<void(const Element&)> walk = [&](const Element& e) {
            if (!e.activeSelf() || e.isDestroyed()) {
                return;
            }
            if (const Button* button = e.get<Button>(); button != nullptr && button->enabled()) {
                found.push_back(&e);
            }
            for (std::size_t i = 0; i < e.childCount(); ++i) {
                walk(e.child(i));
            }
        };
        walk(element("CanvasMiniQuest"));
        return found;
    }
};

TEST_F(ReaderLayoutTest, TheChapterAndThePageShownFrameTheText) {
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 60);
    resume("Белый меч", "0,1,2,7,13", "1,1,1,1", {{"Дублоны", 2}, {"Старая карта", 1}});
    game.wait(1.0);
    EXPECT_TRUE(game.shows("QuestTitle", "Глава 1. Белый меч"));
    const int pages = story().pageCount;
    ASSERT_GT(pages, 1) << "the cabin at size 60 runs onto another page";
    EXPECT_TRUE(game.shows("PageIndicator", "1 из " + std::to_string(pages)));
    EXPECT_TRUE(game.animatorFlag("NextPage", "morePages")) << "the cue while the text runs on";

    game.tap("NextPage");
    EXPECT_LT(element("TextColumn").get<CanvasGroup>()->alpha(), 1.0F) << "the page fades in";
    game.wait(0.3);
    EXPECT_FLOAT_EQ(element("TextColumn").get<CanvasGroup>()->alpha(), 1.0F);
    for (int page = 2; page < pages; ++page) {
        game.tap("NextPage");
        game.frames(1);
    }
    EXPECT_TRUE(
        game.shows("PageIndicator", std::to_string(pages) + " из " + std::to_string(pages)));
    EXPECT_FALSE(game.animatorFlag("NextPage", "morePages")) << "no cue on the last page";
    reader().endQuest(QuestEndState::PAUSED);

    // The second chapter, at a size where its first step fits one page: no page count.
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 30);
    open("Остров без имени");
    game.frames(2);
    EXPECT_TRUE(game.shows("QuestTitle", "Глава 2. Остров без имени"));
    ASSERT_EQ(story().pageCount, 1);
    EXPECT_TRUE(game.shows("PageIndicator", ""));
    EXPECT_FALSE(game.animatorFlag("NextPage", "morePages"));
}

TEST_F(ReaderLayoutTest, EverythingTheReaderShowsKeepsInsideTheSafeArea) {
    struct Case {
        const char* what;
        SafeAreaInsets insets;
    };
    for (const Case& c : {Case{"a desktop window", {0.0F, 0.0F}},
                          Case{"a phone with a notch and a gesture bar", {110.0F, 70.0F}}}) {
        SCOPED_TRACE(c.what);
        FixedSafeArea area(c.insets);
        const Binding<SafeArea> binding(area);
        open("test1");
        game.frames(2);
        EXPECT_FLOAT_EQ(element("QuestPanel").rect().yMax(), 1920.0F - c.insets.top);
        EXPECT_FLOAT_EQ(element("CanvasSettings").rect().y, c.insets.bottom);
        EXPECT_FLOAT_EQ(element("Background").rect().yMax(), 1920.0F) << "paper under the bar";
        for (const Element* control : controls()) {
            EXPECT_LE(control->rect().yMax(), 1920.0F - c.insets.top + 0.01F) << control->name();
            EXPECT_GE(control->rect().y, c.insets.bottom - 0.01F) << control->name();
        }
        // A system bar that appears while reading moves the screen at the next frame.
        area.setInsets({c.insets.top + 40.0F, c.insets.bottom});
        game.frames(2);
        EXPECT_FLOAT_EQ(element("QuestPanel").rect().yMax(), 1880.0F - c.insets.top);
        reader().endQuest(QuestEndState::PAUSED);
        game.frames(1);
    }
}

TEST_F(ReaderLayoutTest, AFewAnswersStandInTheMiddleOfTheirAreaAndManyScroll) {
    // Step 5 of test1 offers one answer.
    resume("test1", "0,2,5", "2,1", {});
    game.frames(2);
    ASSERT_EQ(reader().buttons().size(), 1U);
    const Rect& area = element("ButtonsScroll").rect();
    const Rect& only = reader().buttons()[0]->rect();
    EXPECT_NEAR(only.y + only.height / 2.0F, area.y + area.height / 2.0F, 2.0F)
        << "one answer in the middle of the area";
    reader().endQuest(QuestEndState::PAUSED);

    // Step 10, with the note read and kerosene in hand, offers four, more than the area
    // holds: the first starts at the top.
    resume("test1", "0,1,2,3,2,4,8,10", "1,2,1,1,3,1,2", {{"Керосин", 1}, {"Спички", 4}});
    game.frames(2);
    ASSERT_EQ(reader().buttons().size(), 4U);
    const Rect& first = reader().buttons()[0]->rect();
    EXPECT_NEAR(first.yMax(), element("ButtonsScroll").rect().yMax() - 24.0F, 2.0F)
        << "the list starts at the area's top, under its padding";
    EXPECT_LT(reader().buttons()[3]->rect().y, element("ButtonsScroll").rect().y)
        << "the last answer is below the fold, to scroll to";
}

}  // namespace
}  // namespace inkvale::test
