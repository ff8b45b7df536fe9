/*
 * Drives the rating screen through taps, typed text and frames, with a fake HTTP client in place
 * of the backend. A test registers JSON pages by URL, opens the screen, and then reads back the
 * rows, the page field, the dialog, the stored preferences and the list of pages requested.
 * Answers and preferences have to be in place before the screen opens, because opening it sends
 * the first request, for page -1, the player's own page. The pump hands answers over on the game's
 * loop, so frames must run between an action and the check of its result.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "RatingGame.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/analytics/EventEnum.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/InputField.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/FakeNetworkReachability.h"
#include "platform/http/FakePingService.h"
#include "platform/http/HttpFramePump.h"
#include "platform/input/Key.h"
#include "rating/PlayerProfilePanel.h"
#include "rating/RatingPresenter.h"
#include "rating/RatingTexts.h"
#include "server/BackendAddresses.h"
#include "server/InternetChecker.h"
#include "server/ScoreClient.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale::test {
namespace {

constexpr const char* BASE = "http://127.0.0.1:8000/";
constexpr const char* UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr std::string_view DIALOG = "CanvasRating/CanvasDialogBox";
constexpr std::string_view DIALOG_TITLE =
    "CanvasRating/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
constexpr std::string_view DIALOG_TEXT = "CanvasRating/CanvasDialogBox/Panel/Panel/PanelText/Text";
constexpr std::string_view PAGE_FIELD = "CanvasRating/PanelRating/Paging/InputFieldPage";
constexpr std::string_view PROFILE = "CanvasRating/PanelRating/PlayerProfile";

// A profile as the backend writes it.
std::string profile(int position, int score, std::string_view name, int imageId,
                    std::string_view properties = "") {
    // The name goes in unescaped, so it must not hold quotes or backslashes. `properties` is a
    // ready list of JSON objects without the brackets; when it is empty the key is left out
    // altogether.
    return R"({"user_id":1,"position":)" + std::to_string(position) + R"(,"score":)" +
           std::to_string(score) + R"(,"name":")" + std::string(name) + R"(","imageId":)" +
           std::to_string(imageId) +
           (properties.empty() ? std::string()
                               : R"(,"properties":[)" + std::string(properties) + "]") +
           "}";
}

// A page of the rating: `count` players from place `first`, scores falling by ten.
std::string page(int number, int totalPage, int playerPosition, int first = 1, int count = 10) {
    // `first` is not derived from `number`, so the caller keeps them in step: page 3 of ten rows
    // starts at place 21. Place 1 scores 990 and place 10 scores 900. `playerPosition` need not be
    // among the places listed.
    std::string profiles;
    for (int place = first; place < first + count; ++place) {
        profiles += (profiles.empty() ? "" : ",") +
                    profile(place, 1000 - place * 10, "Игрок " + std::to_string(place), 11);
    }
    return R"({"totalPlayers":)" + std::to_string(totalPage * 10) + R"(,"totalPage":)" +
           std::to_string(totalPage) + R"(,"page":)" + std::to_string(number) +
           R"(,"playerPosition":)" + std::to_string(playerPosition) + R"(,"profiles":[)" +
           profiles + "]}";
}

// The rating screen opened over the main screen, its pages from the fake backend.
class RatingScreenTest : public ::testing::Test {
protected:
    // The members are already built here, so these writes go to the in-memory store that `run` has
    // bound. Genre 3 and gender 2 together choose picture 32 for the own row. A test that needs
    // other values overwrites them before `open()`.
    RatingScreenTest() {
        PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, UUID);
        PrefsControl::savePlayerPref(PrefsEnum::NICK, "Я сам");
        PrefsControl::savePlayerPref(PrefsEnum::PREFERRED_GENRE, "3");
        PrefsControl::savePlayerPref(PrefsEnum::GENDER, "2");
        PrefsControl::savePlayerPref(PrefsEnum::SHOW_PLAYER_POSITION_CHANGES, true);
        MessageControl::startMainScene();
    }

    static std::string url(int number) {
        return BackendAddresses(BASE, BASE).scorePage(UUID, 10, number);
    }

    // Three frames let the request go out, the answer arrive and the rows be drawn before a test
    // looks at the screen.
    void open() {
        SceneControl::pauseGameWithScene(TScenes::RatingScene);
        game.frames(3);
    }

    [[nodiscard]] RatingPresenter& presenter() const {
        return *game.host().require("CanvasRating").get<RatingPresenter>();
    }
    [[nodiscard]] InputField& field() const {
        return *game.host().require(PAGE_FIELD).get<InputField>();
    }
    // Rows are found by element name and count from 1, whatever places they show: on a page that
    // starts at place 41, row 1 shows 41.
    [[nodiscard]] std::string row(int index, std::string_view part) const {
        return game.text("CanvasRating/PanelRating/Players/PlayerInfo" + std::to_string(index) +
                         "/" + std::string(part));
    }
    [[nodiscard]] Element& rowElement(int index) const {
        return game.host().require("CanvasRating/PanelRating/Players/PlayerInfo" +
                                   std::to_string(index));
    }
    // A destroyed element can still be listed under its parent for a while, so counting all
    // children could include rows that have just been replaced.
    [[nodiscard]] int rows() const {
        int count = 0;
        game.host()
            .require("CanvasRating/PanelRating/Players")
            .forEachChild([&count](const Element& e) { count += e.isDestroyed() ? 0 : 1; });
        return count;
    }
    // Takes what follows the last '=' of each URL, which relies on the page number being the last
    // query parameter: a URL ending in "=7" gives "7". Without any '=' the position wraps to 0 and
    // the whole URL is returned, which shows up plainly in a failed comparison.
    [[nodiscard]] std::vector<std::string> pagesAsked() const {
        std::vector<std::string> asked;
        for (const HttpRequest& request : http.requests()) {
            asked.push_back(request.url.substr(request.url.rfind('=') + 1));
        }
        return asked;
    }
    // The old number is erased first, otherwise typing 4 over a 1 would enter 14. Enter submits
    // the page, and the frames after it let the answer arrive.
    void typePage(std::string_view text) {
        game.tap(PAGE_FIELD);
        while (!field().text.empty()) {
            field().eraseLastCharacter();
        }
        game.type(text);
        game.host().key(Key::Enter);
        game.frames(3);
    }
    // The placeholder lets a table of cases expect "no dialog" in the same column as a notice
    // text.
    [[nodiscard]] std::string dialogText() const {
        return game.isActive(DIALOG) ? game.text(DIALOG_TEXT) : std::string("(no dialog)");
    }

    RatingGame run;
    // Refers into `run`, so it must stay declared after it; the pump below in turn takes its loop
    // from here.
    HeadlessGame& game = run.game;
    FakeHttpClient http;
    HttpFramePump pump{game.host().loop(), http};
    ScoreClient scores{http, BackendAddresses(BASE, BASE)};
    // Optional so that a test can drop the binding before opening the screen and leave the game
    // without a score client.
    std::optional<Binding<ScoreClient>> scoresBinding{std::in_place, scores};
};

TEST_F(RatingScreenTest, OpensOnThePlayersPageWithTheirOwnRowHighlighted) {
    // Thirteen players at ten a page make two pages, and the second holds places 11 to 13. The own
    // place 12 is therefore row 2. The three rows also cover picture 0, the locally replaced nick
    // and picture, and a picture number that cannot be loaded.
    http.answer(url(-1), 200,
                R"({"totalPlayers":13,"totalPage":2,"page":2,"playerPosition":12,"profiles":[)" +
                    profile(11, 300, "Ольга", 0) + "," + profile(12, 250, "с сервера", 0) + "," +
                    profile(13, 90, "<color=#FF0000>Красный</color>", 99) + "]}");
    open();
    ASSERT_EQ(pagesAsked(), std::vector<std::string>{"-1"});
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(row(1, "Position"), "11");
    EXPECT_EQ(row(1, "Score"), "300");
    EXPECT_EQ(row(1, "Name"), "Ольга");
    EXPECT_EQ(rowElement(1).findPath("Image")->get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/61")
        << "picture 0 shows the default";
    EXPECT_EQ(row(2, "Name"), "Я сам") << "the own row shows the local nick";
    EXPECT_EQ(rowElement(2).findPath("Image")->get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/32")
        << "and the local genre and gender";
    EXPECT_EQ(rowElement(2).get<Image>()->color, RatingPresenter::PLAYER_HIGHLIGHTING_COLOR);
    EXPECT_NE(rowElement(1).get<Image>()->color, RatingPresenter::PLAYER_HIGHLIGHTING_COLOR);
    // Only the opening bracket is swapped for a look-alike character; that is enough to keep a tag
    // from starting, so the closing one stays as it was.
    EXPECT_EQ(row(3, "Name"), "\u2039color=#FF0000>Красный\u2039/color>")
        << "a nick's tags are shown, not obeyed";
    EXPECT_EQ(rowElement(3).findPath("Image")->get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/61");
    EXPECT_TRUE(run.logged("Error in loading player sprite (99), using default (61)"));
    // Any of the three sticker colours will do; the test does not tie a colour to a row.
    for (int i = 1; i <= 3; ++i) {
        const Color sticker = rowElement(i).findPath("sticker")->get<Image>()->color;
        EXPECT_TRUE(sticker == RatingPresenter::COLORS[0] ||
                    sticker == RatingPresenter::COLORS[1] || sticker == RatingPresenter::COLORS[2]);
    }
    EXPECT_EQ(field().text, "2") << "the page that came";
    EXPECT_FALSE(presenter().firstRatingRequestDuringSession());
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::PLAYER_POSITION), 12);
    EXPECT_FALSE(game.isActive(DIALOG)) << "a first visit has no notice";
    EXPECT_FALSE(game.isActive("CanvasRating/PanelRating/LoadingSymbol"));
}

// A player whose nick and picture were never set keeps the backend's on their own row.
TEST_F(RatingScreenTest, AnOwnRowWithoutLocalNickOrPictureKeepsTheBackendsOnes) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, PrefsControl::NOT_SET);
    http.answer(url(-1), 200,
                R"({"totalPage":1,"page":1,"playerPosition":1,"profiles":[)" +
                    profile(1, 300, "Ольга", 42) + "]}");
    // The genre is still set to 3 here, so one missing half is enough to fall back to the
    // backend's picture 42.
    PrefsControl::savePlayerPref(PrefsEnum::GENDER, PrefsControl::NOT_SET);
    open();
    EXPECT_EQ(row(1, "Name"), "Ольга");
    EXPECT_EQ(rowElement(1).findPath("Image")->get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/42");
    EXPECT_EQ(rowElement(1).get<Image>()->color, RatingPresenter::PLAYER_HIGHLIGHTING_COLOR);
}

// A smaller place is a better one: from 12 to 9 is 12 - 9 = 3 places up, from 9 to 14 is 5 down.
// The cases with 3, 5 and 1 also need three different Russian word endings. A stored 0 stands for
// no earlier visit and gives no notice.
TEST_F(RatingScreenTest, TheFirstAnswerTellsHowFarThePlaceMoved) {
    struct Case {
        int old;
        int now;
        bool showChanges;
        const char* notice;
    };
    const std::vector<Case> cases = {
        {12, 9, true,
         "Со своего последнего визита, Вы поднялись в рейтинге на +3 позиции, поздравляем!"},
        {9, 14, true, "Со своего последнего визита, Вы упали в рейтинге на 5 позиций :("},
        {7, 8, true, "Со своего последнего визита, Вы упали в рейтинге на 1 позицию :("},
        {7, 7, true, "(no dialog)"},
        {0, 7, true, "(no dialog)"},
        {12, 9, false, "(no dialog)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.old) + " to " + std::to_string(c.now));
        PrefsControl::savePlayerPref(PrefsEnum::PLAYER_POSITION, c.old);
        PrefsControl::savePlayerPref(PrefsEnum::SHOW_PLAYER_POSITION_CHANGES, c.showChanges);
        // Replaces the previous case's answer for the same URL. The page lists places 1 to 10, so
        // for place 14 the notice can only come from `playerPosition`, not from a row.
        http.answer(url(-1), 200, page(1, 2, c.now));
        open();
        EXPECT_EQ(dialogText(), c.notice);
        if (game.isActive(DIALOG)) {
            EXPECT_TRUE(game.shows(DIALOG_TITLE, "С возвращением!"));
        }
        // The new place is stored even when the notice is switched off or there is nothing to
        // tell.
        EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::PLAYER_POSITION), c.now);
        // Leaves the rating so that the next case opens it afresh and gets a first answer again.
        SceneControl::resumeMainScene();
        game.frames(2);
    }
}

TEST_F(RatingScreenTest, PagesThroughTheRatingWithinItsPages) {
    http.answer(url(-1), 200, page(1, 7, 3));
    for (int number = 1; number <= 7; ++number) {
        // The first place of each page is number * 10 - 9: page 1 starts at 1 and page 7 at 61.
        http.answer(url(number), 200, page(number, 7, 3, number * 10 - 9));
    }
    open();
    ASSERT_EQ(field().text, "1");

    struct Step {
        const char* what;
        std::string_view control;  // a button, or empty to type `typed`
        const char* typed;
        const char* field;
        std::vector<std::string> asked;  // pages asked for by this step
    };
    const std::string paging = "CanvasRating/PanelRating/Paging/";
    // The steps build on each other, each starting from the page the last one left. Typed values
    // are brought into range: 999 becomes 7, while "abc" and -3 become 1. The last step is typed
    // on page 1 and still sends a request for it, whereas the first-page button sends nothing
    // there. It also leaves page 1 on screen for the checks after the loop.
    const std::vector<Step> steps = {
        {"previous on page 1 does nothing", "ButtonPreviousPage", "", "1", {}},
        {"first on page 1 does nothing", "ButtonFirstPage", "", "1", {}},
        {"next", "ButtonNextPage", "", "2", {"2"}},
        {"last", "ButtonLastPage", "", "7", {"7"}},
        {"next on the last page does nothing", "ButtonNextPage", "", "7", {}},
        {"previous", "ButtonPreviousPage", "", "6", {"6"}},
        {"first", "ButtonFirstPage", "", "1", {"1"}},
        {"a typed page", "", "4", "4", {"4"}},
        {"past the last page", "", "999", "7", {"7"}},
        {"not a number", "", "abc", "1", {"1"}},
        {"below the first page", "", "-3", "1", {"1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = http.requests().size();
        if (step.control.empty()) {
            typePage(step.typed);
        } else {
            game.tap(paging + std::string(step.control));
            game.frames(3);
        }
        EXPECT_EQ(field().text, step.field);
        const std::vector<std::string> all = pagesAsked();
        // Compares just the requests added since `before`, so a step that should do nothing must
        // leave this tail empty.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                  step.asked);
    }
    EXPECT_EQ(row(1, "Position"), "1") << "page 1 is drawn again";
    EXPECT_EQ(rows(), 10) << "rows are replaced, never added";
}

// The header takes the player back to their own page, with the place-moved notice again.
TEST_F(RatingScreenTest, TheHeaderGoesBackToThePlayersOwnPage) {
    // The own page is page 3 with places 21 to 30, which puts place 25 in row 5.
    http.answer(url(-1), 200, page(3, 5, 25, 21));
    http.answer(url(5), 200, page(5, 5, 25, 41));
    http.answer(url(4), 200, page(4, 5, 25, 31));
    open();
    game.tap("CanvasRating/PanelRating/Paging/ButtonLastPage");
    game.frames(3);
    ASSERT_EQ(row(1, "Position"), "41");
    // The first answer has stored place 25, which would leave nothing to report on the way back.
    // With 30 written over it, the next answer gives 30 - 25 = 5 places up.
    PrefsControl::savePlayerPref(PrefsEnum::PLAYER_POSITION, 30);
    game.tap("CanvasRating/PanelRating/Header/Title");
    game.frames(3);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"-1", "5", "-1"}));
    EXPECT_EQ(field().text, "3");
    EXPECT_EQ(row(5, "Position"), "25");
    EXPECT_EQ(dialogText(),
              "Со своего последнего визита, Вы поднялись в рейтинге на +5 позиций, поздравляем!");
    // The notice has to be closed first, as it lies over the paging buttons.
    game.tap("CanvasRating/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes");
    game.tap("CanvasRating/PanelRating/Paging/ButtonNextPage");
    game.frames(3);
    EXPECT_EQ(pagesAsked().back(), "4") << "the screen's own write did not eat the next turn";
}

TEST_F(RatingScreenTest, AnExcludedPlayerIsToldAndStillSeesTheRows) {
    // A known place is stored beforehand to show that the -1 in the answer, which marks an
    // excluded player, does not overwrite it.
    PrefsControl::savePlayerPref(PrefsEnum::PLAYER_POSITION, 5);
    http.answer(url(-1), 200, page(1, 3, -1));
    http.answer(url(2), 200, page(2, 3, -1, 11));
    open();
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Рейтинг отключен"));
    EXPECT_EQ(dialogText(), RatingTexts::EXCLUDED_TEXT);
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::PLAYER_POSITION), 5)
        << "the stored place is kept";
    game.tap("CanvasRating/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes");
    game.tap("CanvasRating/PanelRating/Paging/ButtonNextPage");
    game.frames(3);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"-1", "2"}))
        << "the first page turn is not swallowed";
}

TEST_F(RatingScreenTest, AnEmptyPageKeepsTheOldRowsAndReportsTheServer) {
    http.answer(url(-1), 200, page(1, 2, 4));
    // The page counts are valid and only the list of players is empty, so it is the missing rows
    // that trigger the notice and the event.
    http.answer(url(2), 200, R"({"totalPage":2,"page":2,"playerPosition":4,"profiles":[]})");
    open();
    game.tap("CanvasRating/PanelRating/Paging/ButtonNextPage");
    game.frames(3);
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Технические работы на сервере"));
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(row(1, "Position"), "1");
    const auto reported = run.events.of(EventEnum::critical_error);
    // Stops the test here unless there is exactly one event, as the lines below index into the
    // list; the check for the parameter guards its dereference in the same way.
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_FALSE(reported[0].forceSending);
    ASSERT_NE(reported[0].parameters.find("message"), nullptr);
    EXPECT_EQ(*reported[0].parameters.find("message"), "Returned players from server = 0");
}

TEST_F(RatingScreenTest, NoAnswerWithinSevenSecondsTellsOfABadConnection) {
    FakeNetworkReachability reachability;
    FakePingService ping;
    InternetChecker checker(game.host().loop(), reachability, ping, "127.0.0.1", 8730);
    // Must be set before opening, or the first request could be answered. The waits then bracket
    // the limit: after 6.5 seconds nothing is shown yet, and after 7.5 the notice is up and the
    // loading symbol gone.
    http.holdAnswers(true);
    open();
    EXPECT_TRUE(game.isActive("CanvasRating/PanelRating/LoadingSymbol"));
    game.wait(6.5);
    EXPECT_FALSE(game.isActive(DIALOG));
    game.wait(1.0);
    EXPECT_TRUE(game.shows(DIALOG_TITLE, "Плохое соединение"));
    EXPECT_FALSE(game.isActive("CanvasRating/PanelRating/LoadingSymbol"));
    EXPECT_EQ(rows(), 0);
}

TEST_F(RatingScreenTest, ARowOpensItsProfileAndASecondReplacesIt) {
    // Player 1 has two properties and a picture of their own; player 3 has no properties and an
    // unknown picture, 77. Opening 3 after 1 thus shows whether anything of the first profile is
    // left behind.
    http.answer(
        url(-1), 200,
        R"({"totalPage":1,"page":1,"playerPosition":2,"profiles":[)" +
            profile(1, 300, "Ольга", 22,
                    R"({"key":"Пройдено квестов","value":"3","type":"int"},)"
                    R"({"key":"Последний пройденный квест","value":"Белый меч","type":"text"})") +
            "," + profile(2, 10, "x", 0) + "," + profile(3, 5, "Без картинки", 77) + "]}");
    open();
    ASSERT_FALSE(game.isActive(PROFILE));
    game.tap("CanvasRating/PanelRating/Players/PlayerInfo1");
    ASSERT_TRUE(game.isActive(PROFILE));
    EXPECT_TRUE(game.shows(std::string(PROFILE) + "/Header/Text", "Профиль игрока: Ольга"));
    // This reference is used again after the profile is closed and reopened: closing hides the
    // panel and keeps its elements.
    Element& stats = game.host().require(std::string(PROFILE) + "/Panel/PlayersParent");
    ASSERT_EQ(stats.childCount(), 2U);
    EXPECT_EQ(game.text(std::string(PROFILE) + "/Panel/PlayersParent/PlayerStat/Name"),
              "Пройдено квестов");
    EXPECT_EQ(game.text(std::string(PROFILE) + "/Panel/PlayersParent/PlayerStat/Value"), "3");
    EXPECT_EQ(game.host().require(std::string(PROFILE) + "/Image/Icon").get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/22");

    game.tap(std::string(PROFILE) + "/ButtonClose");
    game.frames(1);
    EXPECT_FALSE(game.isActive(PROFILE));
    game.tap("CanvasRating/PanelRating/Players/PlayerInfo3");
    game.frames(1);
    EXPECT_TRUE(game.shows(std::string(PROFILE) + "/Header/Text", "Профиль игрока: Без картинки"));
    // `childCount()` would not do here, since it may include statistics already destroyed but not
    // yet removed; only the live ones are counted.
    int live = 0;
    stats.forEachChild([&live](const Element& e) { live += e.isDestroyed() ? 0 : 1; });
    EXPECT_EQ(live, 0) << "the first player's statistics are gone";
    EXPECT_EQ(game.host().require(std::string(PROFILE) + "/Image/Icon").get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/61");
}

TEST_F(RatingScreenTest, WithoutAScoreClientTheScreenStaysEmptyAndSaysWhy) {
    // Has to happen before `open()`, because the screen looks for the client when it makes its
    // first request.
    scoresBinding.reset();
    open();
    EXPECT_TRUE(run.logged("Score client object not found!"));
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(rows(), 0);
}

TEST_F(RatingScreenTest, TheBackButtonReturnsToTheMainScreen) {
    http.answer(url(-1), 200, page(1, 1, 1));
    open();
    game.tap("CanvasRating/PanelRating/Header/ButtonBack");
    game.frames(2);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    // `find` answers null for a missing element, which is what is wanted here: the rating canvas
    // must be gone, not just hidden.
    EXPECT_EQ(game.host().find("CanvasRating"), nullptr);
}

}  // namespace
}  // namespace inkvale::test
