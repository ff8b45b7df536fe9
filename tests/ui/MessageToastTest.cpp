/*
 * Checks the life of a toast on virtual time: its text, how long it holds, how it fades, and what
 * ends or replaces it. The tests call MessageControl, step the game's clock and read the alpha of
 * the plate and the label, the active state of the toast's canvas and the layers of the main
 * camera. A toast counts as drawn when both its canvas is active and the camera has its layer.
 * Times are compared with a few frames of slack, because state moves on frame by frame.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "UiSceneTest.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "platform/log/ToastPresenter.h"
#include "ui/MessageControl.h"
#include "ui/MessageControlPresenters.h"

namespace inkvale::test {
namespace {

// The unit of slack for the waits below: three of these are 0.05 s.
constexpr double FRAME = 1.0 / 60.0;

class MessageToastTest : public UiSceneTest {
protected:
    // Looked up anew on each call, so the reference belongs to the toast that exists at that
    // moment, shown or hidden.
    [[nodiscard]] const Image& panel() const { return *element("MessagePanel").get<Image>(); }
    [[nodiscard]] const Text& label() const { return *element("MessageText").get<Text>(); }
    // Both halves are needed: an active canvas whose layer the camera lacks is not drawn.
    [[nodiscard]] bool toastDrawn() const {
        return game.isActive("CanvasMessage") && camera("Main Camera").hasLayer("MessageLayer");
    }
};

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// One text with the hold time expected for it, in seconds. PrintTo makes GoogleTest print just the
// name, not the long text.
struct ToastCase {
    const char* name;
    std::string text;
    double hold;

    friend void PrintTo(const ToastCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface is used in place of TestWithParam because the fixture already derives from
// ::testing::Test.
class ToastTimingTest : public MessageToastTest, public ::testing::WithParamInterface<ToastCase> {};

// A toast holds 0.5 s plus 0.04 s per character (Cyrillic letters count once, not per
// byte), then fades from 0.8 to nothing over 1.5 s, and goes.
TEST_P(ToastTimingTest, HoldsThenFadesThenGoes) {
    const ToastCase& c = GetParam();
    MessageControl::showToastMessage(c.text);
    const double start = game.time();
    EXPECT_TRUE(toastDrawn());
    EXPECT_EQ(label().text, c.text);
    EXPECT_NEAR(MessageControl::toastStillTime(), c.hold, 1e-9);

    // Keeps the wait positive; the shortest case, 0.5 s, waits 0.45 s.
    if (c.hold > 3 * FRAME) {
        game.wait(c.hold - 3 * FRAME);
        EXPECT_FLOAT_EQ(panel().color.a, 0.8F) << "still holding";
        EXPECT_FLOAT_EQ(label().color.a, 1.0F) << "still holding";
    }
    // Counted from the start and not from the last wait, so frame rounding does not add up. For
    // the empty text this is 0.5 + 0.75 - 0.45 = 0.8 s.
    game.wait(start + c.hold + MessageControl::DURATION / 2 - game.time());
    EXPECT_TRUE(toastDrawn());
    // Half of 0.8. One frame changes the alpha by about 0.009, so 0.03 allows for some three
    // frames. The label held at 1 but fades from 0.8 like the plate.
    EXPECT_NEAR(panel().color.a, 0.4, 0.03) << "half way through the fade";
    EXPECT_NEAR(label().color.a, 0.4, 0.03);

    // Stops three frames short of the end; the five frames after it then land two frames past it.
    game.wait(MessageControl::DURATION / 2 - 3 * FRAME);
    EXPECT_TRUE(toastDrawn()) << "the fade is not over yet";
    game.wait(5 * FRAME);
    EXPECT_FALSE(MessageControl::isToastShowing());
    EXPECT_FALSE(game.isActive("CanvasMessage"));
    EXPECT_FALSE(camera("Main Camera").hasLayer("MessageLayer"));
    EXPECT_FLOAT_EQ(panel().color.a, 0.0F);
    EXPECT_TRUE(errors().empty());
}

// "TwentyFive" is 3 * 7 letters plus the 4 characters of the tail, so 0.5 + 0.04 * 25 = 1.5 s.
// "Hundred" takes 200 bytes in UTF-8 and would hold 8.5 s if bytes were counted, not 4.5 s.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ToastTimingTest,
    ::testing::Values(ToastCase{"Empty", "", 0.5},
                      ToastCase{"TwentyFive", repeated("Чернила", 3) + "+2 ч", 1.5},
                      ToastCase{"Hundred", repeated("ж", 100), 4.5}),
    [](const ::testing::TestParamInfo<ToastCase>& param) { return std::string(param.param.name); });

TEST_F(MessageToastTest, ANewToastReplacesTheTextAndRestartsTheTimes) {
    MessageControl::showToastMessage("Первый");
    // Six letters hold for 0.74 s, so this stops 1 s into the 1.5 s fade.
    game.wait(0.5 + 0.04 * 6 + 1.0);
    EXPECT_LT(panel().color.a, 0.8F) << "the first toast is fading";

    MessageControl::showToastMessage("Второй текст");
    EXPECT_EQ(label().text, "Второй текст");
    EXPECT_FLOAT_EQ(panel().color.a, 0.8F);
    EXPECT_FLOAT_EQ(label().color.a, 1.0F);
    EXPECT_NEAR(MessageControl::toastStillTime(), 0.5 + 0.04 * 12, 1e-9);
    EXPECT_DOUBLE_EQ(MessageControl::toastFadeTimeLeft(), 1.5);
    // Twelve characters hold for 0.98 s, so 0.9 s is still inside the new hold.
    game.wait(0.9);
    EXPECT_FLOAT_EQ(panel().color.a, 0.8F) << "the new one holds from the start again";
}

// Choosing an answer in the reader ends a toast at once; the dialog box stays as it was.
TEST_F(MessageToastTest, HideMessageBoxEndsTheToastAtOnceAndLeavesTheDialog) {
    MessageControl::showDialog("Заголовок", "Текст", [] {});
    MessageControl::showToastMessage("Сообщение");
    game.frames(2);
    MessageControl::hideMessageBox();
    EXPECT_FALSE(MessageControl::isToastShowing());
    EXPECT_DOUBLE_EQ(MessageControl::toastFadeTimeLeft(), 0.0);
    EXPECT_FALSE(toastDrawn());
    EXPECT_FALSE(camera("Main Camera").hasLayer("MessageLayer"));
    EXPECT_TRUE(game.isActive("CanvasDialogBox"));
    // Nine letters would have held for 0.86 s, so this wait passes the moment at which the fade
    // would have begun.
    game.wait(1.0);
    EXPECT_FALSE(game.isActive("CanvasMessage")) << "nothing brings it back";
}

TEST_F(MessageToastTest, TheToastSitsLowOverTheCanvasTakesNoTouchesAndFitsItsText) {
    MessageControl::showToastMessage("Найден предмет");
    game.frames(1);
    const Element& root = element("CanvasMessage");
    EXPECT_EQ(root.parent(), &element("CanvasMain"));
    EXPECT_FLOAT_EQ(root.rect().width, 1080.0F);
    EXPECT_FLOAT_EQ(root.rect().height, 1920.0F);
    const Rect& plate = element("MessagePanel").rect();
    EXPECT_GT(plate.height, 120.0F);
    // Canvas y grows upwards, so a top edge below 960 keeps the whole plate in the lower half.
    EXPECT_LT(plate.yMax(), 1920.0F / 2) << "low on the screen";
    const float textHeight = element("MessageText").localRect().height;
    EXPECT_TRUE(label().bestFit);
    // The largest font size is 0.35 of the text box's height, rounded down: a height of 130 gives
    // 45.
    EXPECT_EQ(label().bestFitMaxSize, static_cast<int>(std::floor(textHeight * 0.35F)));
    // A tap on the toast reaches the screen below it.
    EXPECT_EQ(root.siblingIndex(), element("CanvasMain").childCount() - 1) << "drawn on top";
    EXPECT_FALSE(panel().raycastTarget);
    EXPECT_FALSE(label().raycastTarget);
}

// The quest engine's item toasts reach the toast through the presenter port.
TEST_F(MessageToastTest, ThePresenterPortShowsTheToast) {
    ToastPresenter& toasts = MessageControl::presenters();
    toasts.showToastMessage("Получено: Ключ\nПотеряно: Фонарь");
    EXPECT_TRUE(toastDrawn());
    EXPECT_EQ(label().text, "Получено: Ключ\nПотеряно: Фонарь");
}

TEST_F(MessageToastTest, AToastWithoutItsSceneIsLoggedAndNothingShows) {
    // The toast goes with the scene that held it. Showing one after that has to leave an error
    // report and no exception.
    game.host().scenes().unloadScene("ScenarioScene");
    MessageControl::showToastMessage("Никуда");
    EXPECT_FALSE(MessageControl::isToastShowing());
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].eventName, "error");
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "No toast is built for the open scene");
}

}  // namespace
}  // namespace inkvale::test
