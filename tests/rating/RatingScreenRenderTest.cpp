/*
 * Renders the rating screen through the software renderer and checks its look by layout rectangles
 * and sampled pixels. The fixture's constructor stores a user id, starts the main scene, registers
 * one page of players and opens the rating over it, so a test body begins with the screen already
 * filled. Rectangles from the element tree say where to look, and the captured frame says what
 * colour is there. The pictures written to disk are for people to look at; nothing here compares
 * them.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RatingGame.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/elements/Rect.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "server/BackendAddresses.h"
#include "server/ScoreClient.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale::test {
namespace {

constexpr const char* BASE = "http://127.0.0.1:8000/";
constexpr const char* UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

struct Rgb {
    int r;
    int g;
    int b;
};

// The top byte, alpha, is dropped: 0xFFDDB57A becomes 221, 181, 122. The channels are plain ints,
// so they can be summed without wrapping.
Rgb rgbOf(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
            static_cast<int>(argb & 0xFFU)};
}

// The rating screen and a profile drawn by the real renderer with the real fonts and art,
// from a page of ten players (one with a nick that needs two lines); the frames go to the
// build folder (rating-frames/).
class RatingScreenRenderTest : public ::testing::Test {
public:
    // Detaches while the members are still alive. The error handler writes into `drawingProblems`,
    // which as the last member is destroyed before `capture`.
    ~RatingScreenRenderTest() override { capture.detach(); }

protected:
    RatingScreenRenderTest() : capture(run.game.host().scenes(), metrics, decoder) {
        run.game.host().useFontMetrics(metrics);
        capture.attach(run.game.host().loop());
        capture.renderer().setErrorHandler(
            [this](const std::string& problem) { drawingProblems.push_back(problem); });
        PrefsControl::savePlayerPref(PrefsEnum::USER_GUID, UUID);
        MessageControl::startMainScene();
        std::string profiles;
        for (int place = 31; place <= 40; ++place) {
            const std::string nick = place == 33 ? "Очень-очень длинное имя игрока рейтинга"
                                                 : "Игрок " + std::to_string(place);
            // Place 33 gets score 4967 and picture 11 + 3 * 10 + 1 = 42; over these ten places the
            // picture numbers stay between 11 and 62.
            profiles += std::string(profiles.empty() ? "" : ",") + R"({"position":)" +
                        std::to_string(place) + R"(,"score":)" + std::to_string(5000 - place) +
                        R"(,"name":")" + nick + R"(","imageId":)" +
                        std::to_string(11 + (place % 6) * 10 + place % 2) +
                        R"(,"properties":[{"key":"Пройдено квестов","value":"12"}]})";
        }
        // The answer must be registered before the scene opens and asks for page -1. Places start
        // at 31, so own place 35 is the fifth row.
        http.answer(
            BackendAddresses(BASE, BASE).scorePage(UUID, 10, -1), 200,
            R"({"totalPage":9,"page":4,"playerPosition":35,"profiles":[)" + profiles + "]}");
        SceneControl::pauseGameWithScene(TScenes::RatingScene);
        run.game.frames(3);
    }

    [[nodiscard]] Rgb at(float x, float y) const {
        return rgbOf(capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y)));
    }
    [[nodiscard]] Rect rectOf(const std::string& path) const {
        return run.game.host().require(path).rect();
    }
    void shoot(const std::string& name) {
        capture.capture(std::filesystem::path("rating-frames") / (name + ".png"));
        SoftwareFrameCapture small(run.game.host().scenes(), metrics, decoder, 540, 960);
        small.capture(std::filesystem::path("rating-frames") / (name + "-540.png"));
    }

    // The order matters: `capture` refers to the three members above it, and the pump and score
    // client to `http`, so those have to be built first and destroyed later.
    RatingGame run;
    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
    FakeHttpClient http;
    HttpFramePump pump{run.game.host().loop(), http};
    ScoreClient scores{http, BackendAddresses(BASE, BASE)};
    Binding<ScoreClient> scoresBinding{scores};
    std::vector<std::string> drawingProblems;
};

TEST_F(RatingScreenRenderTest, TenRowsFitTheScreenAndTheOwnRowStandsOutInAmber) {
    shoot("rating-screen");
    // The streamed message is evaluated only when the check fails, so `front()` is never called on
    // an empty list.
    EXPECT_TRUE(drawingProblems.empty()) << drawingProblems.front();
    const std::string rows = "CanvasRating/PanelRating/Players/PlayerInfo";
    const Rect first = rectOf(rows + "1");
    const Rect last = rectOf(rows + "10");
    const Rect paging = rectOf("CanvasRating/PanelRating/Paging");
    EXPECT_GE(first.height, 120.0F) << "each row is a touch target";
    // With y growing upwards, `y` is a rectangle's lower edge and `yMax()` its upper one.
    EXPECT_GT(last.y, paging.yMax()) << "the tenth row ends above the page bar";

    // Between the nick and the score, the plate shows its tint: amber on the own row
    // (221, 181, 122), paper on the others.
    const Rect own = rectOf(rows + "5");
    const Rgb amber = at(own.x + own.width * 0.75F, own.y + own.height / 2);
    EXPECT_NEAR(amber.r, 221, 12);
    EXPECT_NEAR(amber.g, 181, 12);
    EXPECT_NEAR(amber.b, 122, 12);
    const Rect other = rectOf(rows + "4");
    const Rgb paper = at(other.x + other.width * 0.75F, other.y + other.height / 2);
    // The amber plate's blue may reach 134 at most (122 + 12), so a blue above 200 cannot be the
    // highlight.
    EXPECT_GT(paper.b, 200) << "a paper plate";
}

TEST_F(RatingScreenRenderTest, AProfileCoversTheRating) {
    run.game.tap("CanvasRating/PanelRating/Players/PlayerInfo1");
    run.game.frames(1);
    shoot("rating-profile");
    EXPECT_TRUE(drawingProblems.empty()) << drawingProblems.front();
    // The shade darkens the rows around the card.
    const Rect row = rectOf("CanvasRating/PanelRating/Players/PlayerInfo10");
    // Sampled ten units in from the row's left edge at half its height; the limit of 420 is an
    // average of 140 per channel.
    const Rgb shaded = at(row.x + 10, row.y + row.height / 2);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, 3 * 140);
}

}  // namespace
}  // namespace inkvale::test
