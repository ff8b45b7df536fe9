#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Color.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Rect.h"
#include "platform/elements/Text.h"
#include "platform/log/ToastPresenter.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SoftwareFrameCapture.h"
#include "reader/ReaderStyle.h"
#include "reader/ReaderTexts.h"
#include "ui/HelpingUtil.h"
#include "ui/MessageControl.h"
#include "ui/MessageControlPresenters.h"

// The reader's three styles drawn by the real renderer: every panel and dialog in the
// style's palette, every text at WCAG AA on the pixels behind it, the page arrows seen
// while off, and toasts opaque and clear of the answers.

namespace inkvale::test {
namespace {

struct Rgb {
    float r;
    float g;
    float b;
};

Rgb rgbOf(std::uint32_t argb) {
    const auto channel = [argb](unsigned shift) {
        return static_cast<float>((argb >> shift) & 0xFFU) / 255.0F;
    };
    return {channel(16U), channel(8U), channel(0U)};
}

// A colour drawn over a background, as the renderer blends it.
Rgb over(const Color& color, const Rgb& background) {
    const auto mix = [&color](float c, float b) { return c * color.a + b * (1.0F - color.a); };
    return {mix(color.r, background.r), mix(color.g, background.g), mix(color.b, background.b)};
}

double luminance(const Rgb& c) {
    const auto linear = [](float v) {
        return v <= 0.04045F ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

float brightness(const Rgb& c) {
    return (c.r + c.g + c.b) / 3.0F;
}

// A label to read: its element and every colour its text is drawn in.
struct Ink {
    std::string label;
    std::vector<Color> colors;
};

class ReaderPaletteTest : public ReaderForksTest {
public:
    ~ReaderPaletteTest() override { capture.detach(); }

protected:
    ReaderPaletteTest() : capture(game.host().scenes(), metrics, decoder) {
        capture.attach(game.host().loop());
    }

    // The frame's pixel at a canvas point (y up).
    [[nodiscard]] Rgb at(float x, float y) const {
        return rgbOf(capture.pixel(static_cast<int>(x), 1919 - static_cast<int>(y)));
    }
    [[nodiscard]] Rgb centreOf(const Element& e) const {
        const Rect& r = e.rect();
        return at(r.x + r.width / 2.0F, r.y + r.height / 2.0F);
    }

    // The colours a label draws: its own, and each rich-text colour its text names, as
    // its run colours redraw them.
    static Ink inkOf(const Element& e) {
        const Text& text = *e.get<Text>();
        Ink ink{e.name(), {text.color}};
        for (std::size_t open = text.text.find("<color=#"); open != std::string::npos;
             open = text.text.find("<color=#", open + 1)) {
            const std::size_t close = text.text.find('>', open);
            std::optional<Color> named =
                Color::fromHex(text.text.substr(open + 7, close - open - 7));
            if (!named) {
                continue;
            }
            Color drawn = *named;
            for (const Text::RunColor& mapped : text.runColors) {
                if (mapped.from == *named) {
                    drawn = mapped.to;
                }
            }
            ink.colors.push_back(drawn);
        }
        return ink;
    }

    // Every label of the list at 4.5:1 or more on what lies behind it: the labels are
    // switched off for one frame, so the pixels at their centres are their backgrounds.
    void expectReadable(const std::vector<Element*>& labels, const std::string& moment) {
        std::vector<Ink> inks;
        for (Element* label : labels) {
            inks.push_back(inkOf(*label));
            label->get<Text>()->setEnabled(false);
        }
        capture.render();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Rgb background = centreOf(*labels[i]);
            for (const Color& color : inks[i].colors) {
                EXPECT_GE(contrast(over(color, background), background), 4.5)
                    << moment << ": " << inks[i].label << " in " << color.r << "," << color.g << ","
                    << color.b << "," << color.a;
            }
            labels[i]->get<Text>()->setEnabled(true);
        }
    }

    // The labels under an element (itself included), active ones with text.
    std::vector<Element*> labelsUnder(std::string_view name) {
        std::vector<Element*> labels;
        const std::function<void(Element&)> walk = [&](Element& e) {
            if (!e.activeSelf()) {
                return;
            }
            if (const Text* text = e.get<Text>(); text != nullptr && !text->text.empty()) {
                labels.push_back(&e);
            }
            e.forEachChild(walk);
        };
        walk(element(name));
        return labels;
    }

    void shoot(const std::string& name) {
        capture.capture(std::filesystem::path("reader-frames") / (name + ".png"));
    }

    SdlImageDecoder decoder;
    SoftwareFrameCapture capture;
};

struct StyleCase {
    int style;
    bool darkPanels;
};

TEST_F(ReaderPaletteTest, EveryStyleInksEveryPanelAndDialogReadably) {
    for (const StyleCase c :
         {StyleCase{ReaderStyle::DEFAULT_STYLE, false}, StyleCase{ReaderStyle::NIGHT_STYLE, true},
          StyleCase{ReaderStyle::DAY_STYLE, false}}) {
        const std::string name = ReaderStyle::byNumber(c.style).name.data();
        SCOPED_TRACE(name);
        PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, c.style);
        // Two steps in, with a chosen answer in the history and a name picked out in brown.
        resume("test1", "0,1,2", "1,2", {{"Спички", 5}, {"Вахтенный журнал", 1}});
        game.wait(1.0);
        game.tap("PrevPage");
        game.frames(2);
        ASSERT_TRUE(reader().isPlayerInHistory());
        expectReadable(
            {&element("Description Text"), &element("QuestTitle"), &element("PageIndicator")},
            name + " story, its answer lines and the reading frame");

        showSettings();
        capture.render();
        const Rgb card = centreOf(element("SettingsTitle"));
        EXPECT_EQ(brightness(card) < 0.3F, c.darkPanels) << "the settings panel is the style's";
        expectReadable(labelsUnder("SettingsPanel"), name + " settings panel");

        game.tap("BackToMenuButton");
        game.frames(2);
        ASSERT_EQ(dialogTitle(), ReaderTexts::BACK_TO_MENU_TITLE);
        shoot("dialog-" + name);
        const Element& dialogCard = element("CanvasMiniQuest/CanvasDialogBox/Panel/Panel");
        capture.render();
        EXPECT_EQ(brightness(at(dialogCard.rect().x + 60, dialogCard.rect().y + 260)) < 0.3F,
                  c.darkPanels)
            << "the dialog is the style's";
        expectReadable({&element(DIALOG_TITLE), &element(DIALOG_TEXT),
                        &element("CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelButtons/"
                                 "ButtonYes/Text"),
                        &element("CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelButtons/"
                                 "ButtonNo/Text")},
                       name + " back-to-menu dialog with its hint");
        game.tapText("Отмена");
        reader().endQuest(QuestEndState::PAUSED);
        game.frames(1);
    }
}

TEST_F(ReaderPaletteTest, ThePageArrowsStaySeenWhileOffAndTheRibbonStaysInThePalette) {
    for (const int style :
         {ReaderStyle::DEFAULT_STYLE, ReaderStyle::NIGHT_STYLE, ReaderStyle::DAY_STYLE}) {
        SCOPED_TRACE(style);
        PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, style);
        open("test1");
        game.frames(2);
        ASSERT_FALSE(game.isInteractable("PrevPage"));
        capture.render();
        const Element& arrow = element("PrevPage");
        const Rect& r = arrow.rect();
        const Rgb strip = at(r.x + 4, r.y + 4);  // the strip around the arrow's shape
        const Rgb drawn = centreOf(arrow);
        EXPECT_GE(contrast(drawn, strip), 3.0) << "a disabled arrow is still seen";
        const Rgb on =
            over(HelpingUtil::hexToColor(ReaderStyle::byNumber(style).buttonsColor), strip);
        EXPECT_GT(contrast(on, strip), contrast(drawn, strip) + 0.5) << "and is plainly off";
        reader().endQuest(QuestEndState::PAUSED);
        game.frames(1);
    }

    // The ribbon on the bookmarked step: deep green, not the neon of a bare green tint.
    PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, ReaderStyle::DEFAULT_STYLE);
    QuestDataControl::loadQuest(
        "test1", std::string("0"), std::string(""), std::nullopt,
        QuestForkPoint::capture(std::vector<std::int32_t>{0}, std::vector<std::int32_t>{}, {}),
        recordEnding());
    game.frames(2);
    capture.render();
    const Element& ribbon = element("SmallBookmarkImage");
    const Rgb green = at(ribbon.rect().x + ribbon.rect().width / 2.0F, ribbon.rect().yMax() - 30);
    EXPECT_LT(green.g, 0.5F) << "deep green";
    EXPECT_GT(green.g, 0.3F);
    EXPECT_LT(green.r, 0.05F);
}

TEST_F(ReaderPaletteTest, AToastIsOpaqueAndNeverOverAnAnswer) {
    // The answers' item toasts go to the screen's toast, as in the game.
    const Binding<ToastPresenter> toasts{MessageControl::presenters()};
    open("test1");
    choose("Прочитать записку Матвея");
    choose("Прихватить ещё и вахтенный журнал");
    ASSERT_TRUE(MessageControl::isToastShowing());
    const Element& panel = *MessageControl::toastElement()->findChild("MessagePanel");
    // The panel is drawn at 0.8 alpha; the opaque plate under it keeps the screen from
    // showing through.
    const Element& backing = *MessageControl::toastElement()->findChild("MessageBacking");
    // Through the toast's whole life, while the items panel slides open under it.
    int frames = 0;
    int covering = 0;
    int seeThrough = 0;
    for (; MessageControl::isToastShowing() && frames < 600; ++frames) {
        game.frames(1);
        const Rect& toast = panel.rect();
        for (const Element* answer : reader().buttons()) {
            const Rect& a = answer->rect();
            const bool apart = toast.yMax() <= a.y || a.yMax() <= toast.y || toast.xMax() <= a.x ||
                               a.xMax() <= toast.x;
            covering += apart ? 0 : 1;
        }
        if (MessageControl::toastStillTime() > 0.0 && backing.get<Image>()->color.a < 1.0F) {
            ++seeThrough;
        }
    }
    EXPECT_GT(frames, 30) << "the toast was watched while it showed";
    EXPECT_EQ(covering, 0) << "frames in which the toast covered an answer";
    EXPECT_EQ(seeThrough, 0) << "frames in which the holding toast let the screen show through";
}

}  // namespace
}  // namespace inkvale::test
