/*
 * Draws the dialog box, the toast and the loading screens into a software frame and checks the
 * colour at chosen points. The fixture hands the game real font metrics and attaches the capture
 * to its loop; a test then shows a message, runs a few frames and calls shoot(), after which at()
 * reads the frame by canvas position. Sample points are mostly taken from the live elements'
 * rects, so they follow the layout when it moves. Colours are held to loose limits, not exact
 * values.
 */
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "UiSceneTest.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"

namespace inkvale::test {
namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// The alpha byte is dropped: 0xFF102030 gives 16, 32, 48.
Rgb rgbOf(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
            static_cast<int>(argb & 0xFFU)};
}

int brightness(Rgb c) {
    return (c.r + c.g + c.b) / 3;
}

// The messages drawn by the real renderer with the real fonts, at the reference size, so
// the art and the layout are checked where a player sees them. The frames are written to
// the build folder (ui-frames/) for a look.
class MessageRenderTest : public UiSceneTest {
public:
    // The capture has to leave the loop here, while the game in the base class is still alive; the
    // members go after this body and the base after them.
    ~MessageRenderTest() override { capture.detach(); }

protected:
    // Members are built in declaration order, so metrics and decoder must stay declared above
    // capture, which is handed both.
    MessageRenderTest() : capture(game.host().scenes(), metrics, decoder) {
        game.host().useFontMetrics(metrics);
        capture.attach(game.host().loop());
    }

    // Canvas point (y up) to the frame's pixel (y down).
    [[nodiscard]] Rgb at(float x, float y) const {
        // Row 0 is the top of the 1920-row frame, so canvas point (20, 20) reads pixel (20, 1899).
        return rgbOf(capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y)));
    }
    void shoot(const std::string& name) {
        capture.render();
        capture.capture(std::filesystem::path("ui-frames") / (name + ".png"));
    }
    [[nodiscard]] Rect rectOf(std::string_view path) const { return element(path).rect(); }

    TtfFontMetrics metrics;
    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
};

TEST_F(MessageRenderTest, TheDialogIsAPaperCardOverADimmedScreen) {
    MessageControl::showDialog(
        "Начать квест?", "Потратить <b>1</b> чернила, чтобы начать главу «Тени над долиной»?",
        [] {}, DialogBoxImageEnum::INK);
    game.frames(2);
    shoot("dialog-ink");
    const Rgb paperOutside = at(20, 20);
    EXPECT_LT(brightness(paperOutside), 200) << "the shade dims the screen around the card";
    const Rect card = rectOf("CanvasMain/CanvasDialogBox/Panel/Panel");
    const Rgb inside = at(card.x + 40 + 20, card.y + card.height / 2);
    EXPECT_GT(brightness(inside), 220) << "the card is paper";
    const Rect yes = rectOf("CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes");
    EXPECT_LT(brightness(at(yes.x + yes.width - 20, yes.y + yes.height / 2)), 140)
        << "the yes button is ink-brown";
    const Rect no = rectOf("CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo");
    EXPECT_GT(brightness(at(no.x + 20, no.y + no.height / 2)), 180) << "the no button is light";

    // The phone-sized window draws the same screen at half scale.
    SoftwareFrameCapture small(game.host().scenes(), metrics, decoder, 540, 960);
    small.capture(std::filesystem::path("ui-frames") / "dialog-ink-540.png");
    // The mapping of at() done by hand at half size: a card with x 140 and its middle at y 960 is
    // sampled at pixel (100, 480).
    EXPECT_GT(
        brightness(rgbOf(small.pixel(static_cast<int>((card.x + 60) / 2),
                                     static_cast<int>((1920 - card.y - card.height / 2) / 2)))),
        220);
}

TEST_F(MessageRenderTest, TheGoldEyeAndTheMessageBoxDraw) {
    // Answers true for whichever picture is asked about; the gold iris below depends on it, so the
    // binding has to outlive the frames drawn here.
    const MessageControl::GoldQueryBinding goldQuery([](DialogBoxImageEnum) { return true; });
    MessageControl::showDialog(
        "Подсмотреть?", "Узнать, куда ведёт ответ", "Смотреть", "Нет", [] {}, {},
        DialogBoxImageEnum::EYE);
    game.frames(2);
    shoot("dialog-gold-eye");
    const Rect picture =
        rectOf("CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Image");
    // A point of the iris ring, left of the pupil (the picture's 128-unit drawing: centre
    // 64, 68 from the top, pupil radius 10, iris 24).
    const Rgb iris = at(picture.x + picture.width * (47.0F / 128.0F),
                        picture.y + picture.height * (1.0F - 68.0F / 128.0F));
    EXPECT_GT(iris.r, iris.b + 60) << "a gold iris, not the brown one";

    MessageControl::showMessageBox("Готово", "Покупка прошла успешно");
    game.frames(2);
    shoot("message-box");
    const Rect yes = rectOf("CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes");
    EXPECT_NEAR(yes.x + yes.width / 2, 540.0F, 1.0F);
}

TEST_F(MessageRenderTest, TheToastIsADarkPlateWithLightText) {
    // The plate is measured while still hidden, so that the same point can be compared before,
    // during and after the toast.
    const Rect plate = rectOf("MessagePanel");
    capture.render();
    const Rgb before = at(plate.x + 60, plate.y + plate.height / 2);
    MessageControl::showToastMessage("Получено: Старый ключ");
    game.frames(2);
    shoot("toast");
    const Rgb during = at(plate.x + 60, plate.y + plate.height / 2);
    EXPECT_LT(brightness(during), brightness(before) - 80) << "the plate shows";
    // The text has 21 characters, so it holds 0.5 + 0.04 * 21 = 1.34 s and fades for 1.5 s; 4 s is
    // well past the end at 2.84 s.
    game.wait(4.0);
    capture.render();
    const Rgb after = at(plate.x + 60, plate.y + plate.height / 2);
    EXPECT_NEAR(brightness(after), brightness(before), 3) << "gone after its fade";
}

TEST_F(MessageRenderTest, TheLoadingScreensDraw) {
    LoadingScreen::showWithBlur("Загрузка Квеста", "(Тени над долиной)");
    game.frames(2);
    shoot("loading-blur");
    EXPECT_LT(brightness(at(20, 20)), 120) << "the see-through shade";
    // Shown while the blurred screen is still up: the test does not close that one first.
    LoadingScreen::showWithPicture();
    game.frames(2);
    shoot("loading-picture");
    EXPECT_GT(brightness(at(20, 1900)), 200) << "opaque paper";
}

}  // namespace
}  // namespace inkvale::test
