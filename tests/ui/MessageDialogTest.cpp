/*
 * Opens dialogs and message boxes, taps their buttons and checks what the box shows, which
 * handlers run and in what order. One box in the main canvas is filled anew for each call and
 * hidden, not destroyed, on an answer, so many checks are about leftovers: old handlers, pictures,
 * button layout and scroll position. Other tests cover the gold pictures chosen by preferences,
 * the box raised by a critical error, and the layout on a 1080 by 1920 canvas.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiSceneTest.h"
#include "persistence/PrefsControl.h"
#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/RecordingAppLifecycle.h"
#include "platform/elements/Image.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/log/RecordingMessageBoxes.h"
#include "platform/text/FakeFontMetrics.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/MessageControlPresenters.h"

namespace inkvale::test {
namespace {

// Paths below CanvasMain, to be passed through at(). The picture sits inside the yes button.
constexpr const char* YES = "CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes";
constexpr const char* NO = "CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo";
constexpr const char* PICTURE = "CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Image";

class MessageDialogTest : public UiSceneTest {
protected:
    // Paths from the main canvas, so they reach inactive parts too.
    static std::string at(std::string_view path) { return "CanvasMain/" + std::string(path); }

    [[nodiscard]] bool boxShown() const { return game.isActive("CanvasDialogBox"); }
    [[nodiscard]] std::string title() const {
        return game.text(at("CanvasDialogBox/Panel/Panel/PanelTitle/Text"));
    }
    [[nodiscard]] const Text& body() const {
        return *element(at("CanvasDialogBox/Panel/Panel/PanelText/Text")).get<Text>();
    }
    [[nodiscard]] std::string yesLabel() const { return game.text(at(YES) + "/Text"); }
    [[nodiscard]] std::string noLabel() const { return game.text(at(NO) + "/Text"); }
    [[nodiscard]] const Image& picture() const { return *element(at(PICTURE)).get<Image>(); }
    void tapYes() { game.tap(at(YES)); }
    void tapNo() { game.tap(at(NO)); }

    // Filled by the handlers in the order they run. Comparing the whole vector also catches a
    // handler that runs twice or one that should not run.
    std::vector<std::string> calls;
};

// The short form takes no labels, no handler for no, no picture and no alignment, so this pins the
// defaults for all of them.
TEST_F(MessageDialogTest, TheShortDialogAsksDaOrOtmenaAndNoOnlyCloses) {
    MessageControl::showDialog("Начать квест?", "Потратить 1 чернила",
                               [&] { calls.emplace_back("yes"); });
    game.frames(1);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(title(), "Начать квест?");
    EXPECT_EQ(body().text, "Потратить 1 чернила");
    EXPECT_EQ(body().alignment, Alignment::UpperCenter);
    EXPECT_EQ(yesLabel(), "Да");
    EXPECT_EQ(noLabel(), "Отмена");
    EXPECT_FALSE(game.isActive(at(PICTURE))) << "EMPTY hides the picture";
    tapNo();
    EXPECT_FALSE(boxShown());
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageDialogTest, TheFullDialogRunsEachActionAfterHidingTheBox) {
    // Shows the same dialog afresh for each answer, because a tap closes it. The handlers ask
    // boxShown() when they run, which records whether the box was still up at that moment.
    const auto both = [&](const char* answer) {
        MessageControl::showDialog(
            "Внимание", "<b>Жирный</b> текст", "Купить", "Позже",
            [&] { calls.emplace_back(std::string("yes, box shown: ") + (boxShown() ? "1" : "0")); },
            [&] { calls.emplace_back(std::string("no, box shown: ") + (boxShown() ? "1" : "0")); },
            DialogBoxImageEnum::EMPTY, MessageAlignment::LEFT);
        game.frames(1);
        EXPECT_EQ(yesLabel(), "Купить");
        EXPECT_EQ(noLabel(), "Позже");
        EXPECT_EQ(body().alignment, Alignment::UpperLeft);
        game.tap(at(answer));
    };
    both(YES);
    both(NO);
    // Both zeros mean that a dialog hides its box before it runs the chosen action. A dialog
    // opened from inside a handler relies on this order to stay visible.
    EXPECT_EQ(calls, (std::vector<std::string>{"yes, box shown: 0", "no, box shown: 0"}));
    EXPECT_FALSE(boxShown());
}

TEST_F(MessageDialogTest, TheMessageBoxHasOneOkButtonAndNoPicture) {
    // Fills the shared box with two buttons and a picture first, so that the message box has
    // something to clear away.
    MessageControl::showDialog(
        "Было", "Старое", [] {}, DialogBoxImageEnum::MONEY);
    MessageControl::showMessageBox("Готово", "Покупка прошла успешно");
    game.frames(1);
    EXPECT_EQ(title(), "Готово");
    EXPECT_EQ(yesLabel(), "Ok");
    EXPECT_FALSE(game.isActive(at(NO)));
    EXPECT_FALSE(game.isActive(at(PICTURE)));
    const Rect& yes = element(at(YES)).rect();
    // 540 is the middle of the 1080 wide canvas. With the no button gone, the yes button must
    // neither move aside nor stretch over the free space.
    EXPECT_NEAR(yes.x + yes.width / 2, 540.0F, 1.0F) << "the lone button stays centred";
    EXPECT_FLOAT_EQ(yes.width, 405.0F) << "at its own width";
    EXPECT_GE(yes.height, 120.0F);
    tapYes();
    EXPECT_FALSE(boxShown());
}

TEST_F(MessageDialogTest, AMessageBoxWhoseOkOpensADialogLeavesNoBox) {
    // A message box works in the opposite order to a dialog: it runs its action and then hides.
    // The dialog opened here uses the same box, so it is hidden at once and its yes handler does
    // not run.
    MessageControl::showMessageBox("Ошибка", "Сохранение не удалось", [&] {
        MessageControl::showDialog("Повторить?", "Попробовать ещё раз",
                                   [&] { calls.emplace_back("again"); });
        // Shows that the action ran to its end, so the missing box comes from the later hide and
        // not from a failed call.
        calls.emplace_back("dialog opened");
    });
    game.frames(1);
    tapYes();
    EXPECT_EQ(calls, std::vector<std::string>{"dialog opened"});
    EXPECT_FALSE(boxShown()) << "the box hides after its action, taking the dialog with it";
}

TEST_F(MessageDialogTest, ADialogWhoseYesOpensADialogLeavesTheNewOne) {
    // The first dialog's yes handler replaces the handlers of the box while it is itself running.
    // The box was hidden before the handler started, so the new dialog shows it again and keeps
    // it.
    MessageControl::showDialog("Первый", "Раз", [&] {
        MessageControl::showDialog(
            "Второй", "Два", "Дальше", "Нет", [&] { calls.emplace_back("second yes"); },
            [&] { calls.emplace_back("second no"); });
    });
    game.frames(1);
    tapYes();
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(title(), "Второй");
    EXPECT_EQ(yesLabel(), "Дальше");
    tapNo();
    EXPECT_EQ(calls, std::vector<std::string>{"second no"})
        << "the first dialog's handlers are gone";
    EXPECT_FALSE(boxShown());
}

TEST_F(MessageDialogTest, SetTitleReplacesTheTitleAndHidingScrollsTheBodyBackToTheTop) {
    MessageControl::showDialog("Старый", "Текст", [] {});
    MessageControl::setTitle("Новый");
    EXPECT_EQ(title(), "Новый");
    // The reference is still good after the tap, since hiding leaves the elements in place.
    ScrollRect& scroll = *element(at("CanvasDialogBox/Panel/Panel/PanelText")).get<ScrollRect>();
    // 1 is the top, so 0.2 is far down the text. Without the reset on hiding, the next dialog
    // would open partly scrolled.
    scroll.setVerticalNormalizedPosition(0.2F);
    game.frames(1);
    tapYes();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0F);
}

struct PictureCase {
    DialogBoxImageEnum picture;
    const char* sprite;

    // Makes GoogleTest print the picture's name for a failing case instead of its raw bytes.
    friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << toString(c.picture); }
};

// No gold query is bound in this fixture, so INK, BOOKMARK and EYE show their plain sprites here
// too.
class DialogPictureTest : public MessageDialogTest,
                          public ::testing::WithParamInterface<PictureCase> {};

TEST_P(DialogPictureTest, TheYesButtonShowsThePlainPicture) {
    MessageControl::showDialog(
        "Купить", "За эссенцию", [] {}, GetParam().picture);
    EXPECT_TRUE(game.isActive(at(PICTURE)));
    EXPECT_TRUE(picture().enabled());
    EXPECT_EQ(picture().sprite, GetParam().sprite);
    // The sprite alone would not prove the plain picture is used, so the gold template is ruled
    // out separately.
    EXPECT_EQ(MessageControl::goldPictureElement(), nullptr);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DialogPictureTest,
    ::testing::Values(
        PictureCase{DialogBoxImageEnum::INK, "Images/Interface/MainScreen/StatsPanel/Inc"},
        PictureCase{DialogBoxImageEnum::TIME, "Images/Interface/Shop/clock_progress"},
        PictureCase{DialogBoxImageEnum::MONEY, "Images/Interface/Shop/Money"},
        PictureCase{DialogBoxImageEnum::BOOKMARK,
                    "Images/Interface/MainScreen/StatsPanel/bookmark"},
        PictureCase{DialogBoxImageEnum::EYE, "Images/Interface/MainScreen/StatsPanel/eye"}),
    [](const ::testing::TestParamInfo<PictureCase>& param) {
        // The returned text becomes part of the test's name, so it must be unique among the cases
        // and made of letters, digits and underscores.
        return toString(param.param.picture);
    });

// goldName is both the expected name of the template's element and a step in the path to its
// animated part.
struct GoldCase {
    DialogBoxImageEnum picture;
    PrefsEnum preference;
    const char* goldName;

    friend void PrintTo(const GoldCase& c, std::ostream* out) { *out << toString(c.picture); }
};

class DialogGoldTest : public MessageDialogTest, public ::testing::WithParamInterface<GoldCase> {
protected:
    // Marks the preferences as loaded before the test body saves one and the gold query reads it.
    DialogGoldTest() { PrefsControl::setPrefsLoaded(true); }

    // As app/ binds it: the gold preferences decide.
    const MessageControl::GoldQueryBinding goldQuery{[](DialogBoxImageEnum picture) {
        // The preference is read on each call, so a value saved after the binding was made still
        // counts. TIME and MONEY fall to the default and keep the plain picture.
        switch (picture) {
            case DialogBoxImageEnum::INK:
                return PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK);
            case DialogBoxImageEnum::BOOKMARK:
                return PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_BOOKMARK);
            case DialogBoxImageEnum::EYE:
                return PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE);
            default:
                return false;
        }
    }};
};

// With the gold preference set the gold template fills the picture area instead of the
// plain picture; a later dialog in the same scene starts from a bare area again.
TEST_P(DialogGoldTest, TheGoldTemplateReplacesThePictureUntilTheNextDialog) {
    const GoldCase& c = GetParam();
    // Saved before the dialog is shown, because the picture is chosen while the box is being
    // filled.
    PrefsControl::savePlayerPref(c.preference, true);
    MessageControl::showDialog(
        "Золото", "Безлимит", [] {}, c.picture);
    game.frames(1);
    Element* gold = MessageControl::goldPictureElement();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->name(), c.goldName);
    EXPECT_EQ(gold->parent(), &element(at(PICTURE)));
    // The gold template is a child of the picture's element, so the Image is switched off by
    // itself while the element stays active; hiding the element would take the template with it.
    EXPECT_FALSE(picture().enabled()) << "the plain picture is not drawn under the gold one";
    const Rect& area = element(at(PICTURE)).rect();
    EXPECT_FLOAT_EQ(gold->rect().width, area.width) << "placed over the whole area";
    EXPECT_FLOAT_EQ(gold->rect().height, area.height);
    const Element* sparkles = gold->findChild("Sparkles");
    ASSERT_NE(sparkles, nullptr);
    ASSERT_NE(sparkles->get<ParticleEmitter>(), nullptr);
    EXPECT_TRUE(sparkles->get<ParticleEmitter>()->isPlaying());
    // The template has to be in motion as well as present: its particles play and its glow has the
    // animator flag set.
    EXPECT_TRUE(game.animatorFlag(at(PICTURE) + "/" + c.goldName + "/Glow", "isShining"));

    // TIME has no gold version, so this dialog must undo both changes of the first: remove the
    // template and enable the Image again.
    MessageControl::showDialog(
        "Обычный", "Время", [] {}, DialogBoxImageEnum::TIME);
    game.frames(1);
    EXPECT_EQ(MessageControl::goldPictureElement(), nullptr);
    EXPECT_EQ(element(at(PICTURE)).childCount(), 0U) << "the gold template is freed";
    EXPECT_TRUE(picture().enabled());
    EXPECT_EQ(picture().sprite, "Images/Interface/Shop/clock_progress");
}

TEST_P(DialogGoldTest, WithoutThePreferenceThePlainPictureShows) {
    const GoldCase& c = GetParam();
    // The query is bound here as well, so it is the stored false that leads to the plain picture.
    PrefsControl::savePlayerPref(c.preference, false);
    MessageControl::showDialog(
        "Обычно", "Текст", [] {}, c.picture);
    EXPECT_EQ(MessageControl::goldPictureElement(), nullptr);
    EXPECT_TRUE(picture().enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Gold, DialogGoldTest,
    ::testing::Values(GoldCase{DialogBoxImageEnum::INK, PrefsEnum::GOLD_INK, "GoldInk"},
                      GoldCase{DialogBoxImageEnum::BOOKMARK, PrefsEnum::GOLD_BOOKMARK,
                               "GoldBookmark"},
                      GoldCase{DialogBoxImageEnum::EYE, PrefsEnum::GOLD_EYE, "GoldEye"}),
    [](const ::testing::TestParamInfo<GoldCase>& param) { return toString(param.param.picture); });

TEST_F(MessageDialogTest, AnUnknownPictureIsLoggedAndTheBoxStaysHidden) {
    // 9 matches no known picture. The call must not throw: it leaves one report, which gives the
    // number in place of a name, and no half-filled box appears.
    MessageControl::showDialog(
        "Купить", "Текст", [] {}, static_cast<DialogBoxImageEnum>(9));
    EXPECT_FALSE(boxShown());
    ASSERT_EQ(reports().reports().size(), 1U);
    EXPECT_EQ(reports().reports()[0].parameters.at("message"),
              "No picture for the dialog's yes button: DialogBoxImageEnum(9)");
}

// Bound as the logger's presenter, a critical error shows its box in the open scene, and
// confirming it sends the game to the background.
TEST_F(MessageDialogTest, CriticalErrorsShowTheirBoxHere) {
    const Binding<MessageBoxPresenter> binding(MessageControl::presenters());
    // The error still throws after its box has been requested, so the exception is caught here and
    // the box can be examined and tapped afterwards.
    EXPECT_THROW(SimpleLogger::CriticalError("Save broke", std::string_view("Всё пропало")),
                 GameError);
    game.frames(1);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(title(), "Непредвиденная ошибка");
    EXPECT_EQ(body().text, "Всё пропало");
    EXPECT_EQ(yesLabel(), "Ok");
    tapYes();
    // Exactly one call: showing the box sends nothing to the background by itself, and Ok does it
    // once.
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 1);
    EXPECT_FALSE(boxShown());
    EXPECT_TRUE(SimpleLogger::defaultMessageBoxes().boxes().empty()) << "the recorder is replaced";
}

TEST_F(MessageDialogTest, TheBoxFitsTheCanvasWithFingerSizedButtons) {
    MessageControl::showDialog("Т", "Т", [] {});
    game.frames(1);
    const Rect& card = element(at("CanvasDialogBox/Panel/Panel")).rect();
    EXPECT_GE(card.x, 0.0F);
    EXPECT_LE(card.xMax(), 1080.0F);
    EXPECT_GE(card.y, 0.0F);
    EXPECT_LE(card.yMax(), 1920.0F);
    const Rect& yes = element(at(YES)).rect();
    const Rect& no = element(at(NO)).rect();
    EXPECT_GE(yes.height, 120.0F);
    EXPECT_GE(no.height, 120.0F);
    // The right edge of yes may touch the left edge of no but not pass it.
    EXPECT_LE(yes.xMax(), no.x) << "yes left of no, not overlapping";
    const Rect& text = element(at("CanvasDialogBox/Panel/Panel/PanelText")).rect();
    // y grows upwards, so the lower edge of the body has to be greater than the upper edge of the
    // button.
    EXPECT_GT(text.y, yes.yMax()) << "the body sits above the buttons";
    const Rect& shade = element(at("CanvasDialogBox/Panel")).rect();
    // The shade covers the whole canvas, not just the card, so touches beside the card do not
    // reach the screen behind it.
    EXPECT_FLOAT_EQ(shade.width, 1080.0F) << "the shade takes every touch";
    EXPECT_FLOAT_EQ(shade.height, 1920.0F);
}

// With real text layout a long body grows below the fold and scrolls inside its area,
// while a short one fits.
TEST_F(MessageDialogTest, ALongBodyScrollsInsideItsArea) {
    FakeFontMetrics metrics;
    game.host().useFontMetrics(metrics);
    std::string longBody;
    for (int i = 0; i < 40; ++i) {
        longBody += "Строка истории номер " + std::to_string(i) + ".\n";
    }
    MessageControl::showDialog("Длинно", longBody, [] {});
    game.frames(2);
    const Element& area = element(at("CanvasDialogBox/Panel/Panel/PanelText"));
    const Element& text = element(at("CanvasDialogBox/Panel/Panel/PanelText/Text"));
    // The text element takes its full height while the area keeps its own, and the difference is
    // what can be scrolled into view.
    EXPECT_GT(text.rect().height, area.rect().height);
    EXPECT_GT(area.get<ScrollRect>()->hiddenHeight(), 0.0F);
    // Equal upper edges mean that the first line is visible and the overflow lies below the area.
    EXPECT_FLOAT_EQ(text.rect().yMax(), area.rect().yMax()) << "starts at the top";

    tapYes();
    // Reuses the elements that held the long body, so the text must shrink back to one line and
    // leave nothing to scroll.
    MessageControl::showDialog("Коротко", "Одна строка", [] {});
    game.frames(2);
    EXPECT_LE(text.rect().height, area.rect().height);
    EXPECT_FLOAT_EQ(area.get<ScrollRect>()->hiddenHeight(), 0.0F);
}

}  // namespace
}  // namespace inkvale::test
