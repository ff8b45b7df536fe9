/*
 * Drives the star window on a headless game, from opening it over the canvas to the callback that
 * receives the rating. The fixture opens the window and records both callbacks in one list; the
 * tests tap elements by their scene paths, run a frame and then read the list, the tints and the
 * number of windows shown. The rating is read through StarHighlighter without naming a window, so
 * one test opens two windows in a row to see that nothing carries over. The failure tests expect a
 * GameError together with a line in the log.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RatingGame.h"
#include "platform/GameError.h"
#include "platform/elements/Image.h"
#include "platform/elements/Rect.h"
#include "rating/ChooseRatingWindow.h"
#include "rating/RatingRatePrompts.h"
#include "rating/StarHighlighter.h"

namespace inkvale::test {
namespace {

constexpr std::string_view TITLE = "Пожалуйста, помогите нам улучшить игру! Оцените квест:";
constexpr std::string_view WINDOW = "CanvasMain/RatePanel";
constexpr std::string_view OK = "CanvasMain/RatePanel/Panel/ButtonOk";
constexpr std::string_view CLOSE = "CanvasMain/RatePanel/ButtonClose";

// Positions run from 1 to 5 and equal the rating that a tap on that star gives.
std::string star(int position) {
    return "CanvasMain/RatePanel/Panel/Stars/Star" + std::to_string(position);
}

// Which callback was called with what.
struct Handed {
    std::string button;
    int rating;
    // Lets the tests compare whole lists of calls, so an unexpected extra call fails them too.
    bool operator==(const Handed&) const = default;
};

void PrintTo(const Handed& handed, std::ostream* out) {
    *out << handed.button << "(" << handed.rating << ")";
}

class ChooseRatingWindowTest : public ::testing::Test {
protected:
    void show() {
        ChooseRatingWindow::requestPlayerToRate(
            &run.canvas(), TITLE,
            [this](int rating) {
                handed.push_back({"ok", rating});
            },
            [this](int rating) {
                handed.push_back({"close", rating});
            });
        game.frames(1);
    }

    // "W" for a star tinted white, "B" for black, in the row's order.
    [[nodiscard]] std::string tints() const {
        std::string seen;
        for (int position = 1; position <= 5; ++position) {
            const Image* image = game.host().require(star(position)).get<Image>();
            // Any third colour becomes "?", so a wrong tint shows at its place in the string
            // instead of passing for black.
            seen += image->color == StarHighlighter::colorActive      ? "W"
                    : image->color == StarHighlighter::colorNotActive ? "B"
                                                                      : "?";
        }
        return seen;
    }

    // Must stay above game, which is bound to a member of it: members are initialised in the order
    // of their declaration.
    RatingGame run;
    HeadlessGame& game = run.game;
    std::vector<Handed> handed;
};

struct Answer {
    const char* label;
    std::vector<int> starsTapped;
    std::string_view button;
    Handed expected;
};

TEST_F(ChooseRatingWindowTest, EachButtonHandsItsCallbackTheChosenStarsAndClosesTheWindow) {
    // A rating of -1 means that no star was chosen, and closing hands it over just as OK does.
    // After stars 3 and 1 the result is 1, so the last tap counts, not the highest star.
    const std::vector<Answer> answers = {
        {"ok without a star", {}, OK, {"ok", -1}},
        {"ok after star 3, then star 1", {3, 1}, OK, {"ok", 1}},
        {"ok after the last star", {5}, OK, {"ok", 5}},
        {"close without a star", {}, CLOSE, {"close", -1}},
        {"close after star 4", {4}, CLOSE, {"close", 4}},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.label);
        // The cases share one game and one list, so calls from the case before have to be dropped.
        handed.clear();
        show();
        ASSERT_EQ(run.shownIn("RatePanel"), 1);
        for (const int position : answer.starsTapped) {
            game.tap(star(position));
        }
        game.tap(answer.button);
        game.frames(1);
        // The list must hold exactly one call, which catches a second call as well as a call of
        // the other button's callback.
        EXPECT_EQ(handed, std::vector<Handed>{answer.expected}) << "one callback, once";
        EXPECT_EQ(run.shownIn("RatePanel"), 0) << "the window is destroyed";
    }
}

TEST_F(ChooseRatingWindowTest, TheWindowShowsTheTitleOverTheCanvasWithEveryStarBlackAtFirst) {
    show();
    EXPECT_TRUE(game.shows("CanvasMain/RatePanel/Panel/Title", TITLE));
    const Rect window = game.host().require(WINDOW).rect();
    EXPECT_FLOAT_EQ(window.width, run.canvas().rect().width) << "stretched over its parent";
    EXPECT_FLOAT_EQ(window.height, run.canvas().rect().height);
    EXPECT_EQ(tints(), "BBBBB");
    // The rating agrees with the tints: no white star goes with -1, not with 0.
    EXPECT_EQ(StarHighlighter::rating(), -1);
    for (int position = 1; position <= 5; ++position) {
        EXPECT_GE(game.host().require(star(position)).rect().height, 120.0F)
            << "a star is a touch target";
    }
}

TEST_F(ChooseRatingWindowTest, ChoosingStarThreeThenStarOneLeavesOneWhiteStar) {
    show();
    game.tap(star(3));
    EXPECT_EQ(tints(), "WWWBB");
    EXPECT_EQ(StarHighlighter::rating(), 3);
    game.tap(star(1));
    // A lower choice has to turn stars 2 and 3 black again, not just tint star 1.
    EXPECT_EQ(tints(), "WBBBB");
    EXPECT_EQ(StarHighlighter::rating(), 1);
}

TEST_F(ChooseRatingWindowTest, ANewWindowForgetsTheStarsOfTheWindowBefore) {
    show();
    game.tap(star(5));
    game.tap(OK);
    game.frames(1);
    show();
    EXPECT_EQ(tints(), "BBBBB");
    game.tap(OK);
    game.frames(1);
    // The second window is confirmed without a tap on a star. Had the first choice been kept, the
    // last entry would be 5 instead of -1.
    EXPECT_EQ(handed, (std::vector<Handed>{{"ok", 5}, {"ok", -1}}));
}

TEST_F(ChooseRatingWindowTest, AnAbsentParentFailsNamingTheTitleAndIsLogged) {
    RatingRatePrompts prompts;
    // The two requests reach the same failure by different ways: a null element given directly,
    // and a name that the port cannot find.
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"no parent element",
         [] { ChooseRatingWindow::requestPlayerToRate(nullptr, "Оцените квест", {}, {}); }},
        {"no element of that name",
         [&prompts] { prompts.requestPlayerToRate("Nowhere", "Оцените квест", {}, {}); }},
    };
    for (const auto& [label, request] : requests) {
        SCOPED_TRACE(label);
        // Each request must log exactly one line, so the line of the request before is cleared
        // first.
        run.log.clear();
        try {
            request();
            // Reached when nothing was thrown. FAIL returns from the test, so the log is not
            // examined after that.
            FAIL() << "the window was shown";
        } catch (const GameError& error) {
            EXPECT_STREQ(error.what(), "Parent is null! For title: Оцените квест");
        }
        EXPECT_EQ(
            run.log.errorLines(),
            std::vector<std::string>{
                "Error in showing set rating panel: Parent is null! For title: Оцените квест"});
    }
}

TEST_F(ChooseRatingWindowTest, ThePortShowsTheWindowOverTheElementOfThatName) {
    RatingRatePrompts prompts;
    // The OK callback is left empty while the close callback records, so the empty list below also
    // shows that close does not stand in for OK.
    prompts.requestPlayerToRate("CanvasMain", TITLE, {}, [this](int rating) {
        handed.push_back({"close", rating});
    });
    game.frames(1);
    game.tap(star(2));
    game.tap(OK);
    game.frames(1);
    EXPECT_TRUE(handed.empty()) << "an empty OK callback is skipped";
    EXPECT_EQ(run.shownIn("RatePanel"), 0);
}

// A window without its close mark: the player could not get out from under its shade.
constexpr std::string_view WINDOW_WITHOUT_CLOSE = R"(<template>
  <element name="RatePanel">
    <rect stretch="true"/>
    <image color="#2B1D1299"/>
    <element name="Panel">
      <element name="Title"><text></text></element>
      <element name="Stars"><behaviour type="StarHighlighter"/></element>
      <element name="ButtonOk"><image/><button/></element>
    </element>
  </element>
</template>)";

TEST(ChooseRatingWindowBrokenTest, AWindowThatCannotBeWiredIsLoggedThrownAndTakenAway) {
    // The replacement template has to exist before the game is built, because the game receives
    // its folder in the constructor.
    const TemplateContent content("RatePanel.xml", WINDOW_WITHOUT_CLOSE);
    RatingGame run(content.folder());
    bool called = false;
    EXPECT_THROW(ChooseRatingWindow::requestPlayerToRate(
                     &run.canvas(), "Оцените квест", [&called](int) { called = true; },
                     [&called](int) { called = true; }),
                 GameError);
    run.game.frames(1);
    EXPECT_TRUE(run.logged(
        "Error in showing set rating panel: The star window Prefabs/RatePanel has no ButtonClose"));
    // The window was already on the canvas when the wiring failed, so it has to be removed again
    // or its shade would stay over the screen.
    EXPECT_EQ(run.shownIn("RatePanel"), 0);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace inkvale::test
