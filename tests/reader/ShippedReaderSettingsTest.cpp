#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/RecordingLogSink.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/LayoutElement.h"
#include "platform/elements/RectTransform.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Text.h"
#include "platform/scenes/SceneManager.h"
#include "platform/text/FakeFontMetrics.h"
#include "quest_engine/QuestParametersEnum.h"
#include "quest_handover/QuestDataControl.h"
#include "reader/MQR.h"
#include "reader/QuestItemControl.h"
#include "reader/ReaderBehaviours.h"
#include "reader/ReaderSettingsBehaviours.h"
#include "reader/ReaderTexts.h"
#include "reader/ScrollHandle.h"
#include "support/FakeQuestServices.h"
#include "ui/SceneControl.h"
#include "ui/UiBehaviours.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;

// An answer that hands over four listed items and leads to a step whose text fills several
// pages.
constexpr std::string_view QUEST_FILE = R"(<quests>
  <quest name="Кладовая">
    <screens>
      <step id="0"><text>Дверь кладовой скрипит.</text>
        <answer id="1"><text>Забрать всё</text><goto>1</goto>
          <items><item name="Меч" number="1"/><item name="Щит" number="1"/>
            <item name="Фонарь" number="1"/><item name="Монеты" number="3"/></items>
        </answer>
        <answer id="2"><text>Уйти ни с чем</text><goto>1</goto></answer>
      </step>
      <step id="1"><text>Дверь кладовой скрипит. За ней полки до потолка, и на каждой что-то
лежит под слоем пыли. Свеча в руке дрожит, тени бегут по стенам, и кажется, что в углу
кто-то дышит. Вы делаете шаг, потом ещё один.
Под ногами хрустит битое стекло. На верхней полке блестит рукоять меча, ниже лежит щит,
рядом фонарь и кошель с монетами.
Снаружи бьют часы: до рассвета ещё далеко, и времени хватит, чтобы всё рассмотреть.
Пыль оседает на рукавах. Где-то наверху скребётся мышь, и вы замираете, прислушиваясь.
Полки тянутся вглубь, за ними угадывается ещё одна дверь, низкая, обитая железом.
На ней нет ни ручки, ни замка, только выцарапанный знак: круг и две черты.
Вы вспоминаете, что такой же знак видели на воротах, когда входили в город.
Свеча оплывает, воск капает на пальцы, но вы не замечаете боли.
Надо решить, что взять с собой, пока огонь не погас.
За стеной кто-то проходит, шаги тяжёлые и медленные, будто человек несёт мешок.
Шаги стихают у соседней двери, звенят ключи, потом снова тишина.
Вы считаете до десяти и только тогда позволяете себе выдохнуть.</text>
        <answer id="3"><text>Осмотреться</text><goto>1</goto></answer>
      </step>
    </screens>
    <items>
      <item name="Меч" id="1" singular="true"/>
      <item name="Щит" id="2" singular="true"/>
      <item name="Фонарь" id="3" singular="true"/>
      <item name="Монеты" id="4" text="шт."/>
    </items>
  </quest>
  <quest name="Перекрёсток">
    <screens>
      <step id="0"><text>Шесть дорог расходятся от камня.</text>
        <answer id="1"><text>На север</text><goto>0</goto></answer>
        <answer id="2"><text>На юг</text><goto>0</goto></answer>
        <answer id="3"><text>На запад</text><goto>0</goto></answer>
        <answer id="4"><text>На восток</text><goto>0</goto></answer>
        <answer id="5"><text>К реке</text><goto>0</goto></answer>
        <answer id="6"><text>В лес</text><goto>0</goto></answer>
      </step>
    </screens>
  </quest>
</quests>)";

// The shipped reader scene with the real reader over the shipped main scene, on one small
// quest, text laid out with the fake metrics.
class ShippedReaderSettingsTest : public ::testing::Test {
protected:
    ShippedReaderSettingsTest() {
        game.host().useFontMetrics(metrics);
        registerUiBehaviours(game.host().behaviours());
        registerReaderBehaviours(game.host().behaviours());
        registerReaderSettingsBehaviours(game.host().behaviours());
        services.files.texts["Склад"] = std::string(QUEST_FILE);
        services.lookup.owners["Кладовая"] = "Склад";
        services.lookup.owners["Перекрёсток"] = "Склад";
        PrefsControl::setPrefsLoaded(true);
        game.load("ScenarioScene");
        Element& canvas = game.host().require("CanvasMain");
        (void)game.host().behaviours().create("MessageControl", canvas);
        game.host().scenes().wake(canvas);
        game.frames(1);
    }
    // Starts the run as the catalogue does; `beforeStart` may change the reader scene after
    // it is built and before its behaviours start.
    void startQuest(const std::function<void()>& beforeStart = {},
                    std::string_view quest = "Кладовая") {
        QuestDataControl::startQuest(
            quest, std::nullopt,
            [this](const QuestDataControl::Parameters& parameters,
                   const std::vector<ChangedItemObj>& items, const std::vector<ItemObj>&,
                   const std::vector<std::int32_t>&) {
                results.push_back(parameters.at("questResult"));
                handedBack = items;
            },
            std::nullopt);
        if (beforeStart) {
            beforeStart();
        }
        // Past the reader's click blocking of a new step.
        game.wait(0.3);
    }

    [[nodiscard]] Element& element(std::string_view name) const {
        return game.host().require(name, true);
    }
    [[nodiscard]] float panelHeight() const {
        return *element("PanelItemsParent").get<LayoutElement>()->minHeight();
    }

    HeadlessGame game;
    FakeFontMetrics metrics;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    FakeQuestServices services;
    std::vector<std::string> results;
    std::vector<ChangedItemObj> handedBack;
};

// Every element the style names is in the shipped scene, with both panel pictures: the
// reader opens in the stored day style and one press gives the default style, with the
// answer buttons rebuilt.
TEST_F(ShippedReaderSettingsTest, TheShippedReaderOpensInTheStoredStyle) {
    PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, 2);
    startQuest();
    EXPECT_TRUE(log.errorLines().empty()) << log.errorLines().front();
    EXPECT_EQ(element("TextWindow").get<Image>()->color, *Color::fromHex("#FEFFF0"));
    EXPECT_EQ(element("Description Text").get<Text>()->fontSize, 45);
    game.tap("ChangeStyleBut");
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::QUEST_STYLE), 0);
    EXPECT_EQ(element("TextWindow").get<Image>()->color, *Color::fromHex("#FFFFFF"));
    EXPECT_EQ(MQR::instance().buttons().size(), 2U);
    EXPECT_TRUE(log.errorLines().empty()) << log.errorLines().front();
}

// Four items need two rows: the panel grows to 10 + 20 + 2 row heights + the icon strip.
// Moving it keeps the reader's place in the text, which fills more pages in the smaller
// area.
TEST_F(ShippedReaderSettingsTest, FourItemsOpenThePanelToTwoRows) {
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 60);
    startQuest();
    const QuestItemControl* panel = QuestItemControl::current();
    ASSERT_NE(panel, nullptr);
    const float closed = panelHeight();
    EXPECT_FLOAT_EQ(closed, panel->buttonHeight());

    game.tapText("Забрать всё");
    game.frames(40);
    const float rows = 10.0F + 20.0F + 2.0F * 0.06F * 1920.0F;
    EXPECT_FLOAT_EQ(panel->currentOpenedHeight(), rows + panel->buttonHeight());
    EXPECT_FLOAT_EQ(panelHeight(), rows + panel->buttonHeight());
    EXPECT_EQ(element("PanelItems").childCount(), 4U);
    // The text of the step fills four pages with the panel open and three without it.
    const Text& story = *element("Description Text").get<Text>();
    ASSERT_EQ(story.pageCount, 4);
    game.tap("NextPage");
    game.frames(2);
    ASSERT_EQ(story.shownPage, 2);

    // Closing: page 2 of 4 is page 1.5 of 3, rounded down.
    game.tap("ItemsButton");
    game.frames(40);
    EXPECT_EQ(story.pageCount, 3);
    EXPECT_EQ(story.shownPage, 1);
    EXPECT_FLOAT_EQ(panelHeight(), closed);

    // Opening again: page 1 of 3 is page 1.33 of 4, rounded up.
    game.tap("ItemsButton");
    game.frames(40);
    EXPECT_EQ(story.pageCount, 4);
    EXPECT_EQ(story.shownPage, 2);
    EXPECT_TRUE(log.errorLines().empty()) << log.errorLines().front();
}

// A reader scene without its scroll bar cannot be styled: the player is told, and
// confirming ends the run with ERROR and returns to the main scene.
TEST_F(ShippedReaderSettingsTest, AStyleSetUpFailureEndsTheRunWithError) {
    startQuest([this] { element("ScrollbarButtons").setName("Renamed"); });
    EXPECT_TRUE(
        game.shows("CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelTitle/Text", "Ошибка"));
    EXPECT_TRUE(results.empty());
    game.tapText("Ok");
    game.frames(1);
    EXPECT_THAT(results, ElementsAre("ERROR"));
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
    EXPECT_FALSE(game.isActive("CanvasMain/CanvasDialogBox"));
}

// The size buttons of the shipped settings panel step the story text up to 60 and no
// further.
TEST_F(ShippedReaderSettingsTest, TheSettingsPanelSizeButtonsStopAt60) {
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 58);
    startQuest();
    game.tap("SettingsButton");
    game.frames(30);
    ASSERT_TRUE(game.animatorFlag("CanvasSettings", "isShowing"));
    game.tap("FontSizeIncreaseButton");
    game.tap("FontSizeIncreaseButton");
    EXPECT_EQ(element("Description Text").get<Text>()->fontSize, 60);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), 60);
    game.tap("FontSizeDecreaseButton");
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), 58);
    EXPECT_TRUE(log.errorLines().empty()) << log.errorLines().front();
}

// The panel shows the size in use; from 60 or 30, where steps of 2 from 45 end, a long
// press on either button brings the default back, and a short one still steps.
TEST_F(ShippedReaderSettingsTest, TheSizeIsShownAndALongPressGoesBackToTheDefault) {
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, 60);
    startQuest();
    game.tap("SettingsButton");
    game.frames(30);
    EXPECT_TRUE(game.shows("TextSizeValue", "60"));
    game.hold("FontSizeDecreaseButton", 0.8);
    EXPECT_EQ(element("Description Text").get<Text>()->fontSize, 45);
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), 45);
    EXPECT_TRUE(game.shows("TextSizeValue", "45")) << "the long press steps nothing more";

    game.tap("FontSizeDecreaseButton");
    EXPECT_TRUE(game.shows("TextSizeValue", "43"));
    for (int i = 0; i < 8; ++i) {
        game.tap("FontSizeDecreaseButton");
    }
    EXPECT_TRUE(game.shows("TextSizeValue", "30"));
    game.hold("FontSizeIncreaseButton", 0.8);
    EXPECT_TRUE(game.shows("TextSizeValue", "45"));
    EXPECT_EQ(PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE), 45);
    EXPECT_TRUE(log.errorLines().empty()) << log.errorLines().front();
}

// The back-to-menu dialog is offered while the reader is open; yes pauses the run and
// hands every held item back.
TEST_F(ShippedReaderSettingsTest, BackToMenuPausesTheRun) {
    startQuest();
    game.tapText("Забрать всё");
    game.wait(0.3);
    game.tap("SettingsButton");
    game.frames(30);
    game.tap("BackToMenuButton");
    EXPECT_TRUE(
        game.shows("CanvasMiniQuest/CanvasDialogBox/Panel/Panel/PanelTitle/Text", "В меню"));
    game.tapText("Да");
    game.frames(1);
    EXPECT_THAT(results, ElementsAre("PAUSED"));
    EXPECT_EQ(handedBack.size(), 4U);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("QuestScene"));
}

// The settings panel slides up over the answers only, so the icon strip's button that opened
// it closes it again.
TEST_F(ShippedReaderSettingsTest, TheSettingsButtonClosesThePanelItOpened) {
    startQuest();
    game.tap("SettingsButton");
    game.frames(30);
    ASSERT_TRUE(game.animatorFlag("CanvasSettings", "isShowing"));
    game.tap("SettingsButton");
    game.frames(30);
    EXPECT_FALSE(game.animatorFlag("CanvasSettings", "isShowing"));
}

// A tap on a counter's picture explains it; the rest of the bookmark area offers a bookmark.
TEST_F(ShippedReaderSettingsTest, TheCounterPicturesShowTheirTips) {
    startQuest();
    game.tap("SettingsButton");
    game.frames(30);
    const std::string toast = "CanvasMiniQuest/CanvasMessage";
    game.tap("BookmarkImage");
    game.frames(1);
    EXPECT_EQ(game.host().text(toast), ReaderTexts::BOOKMARKS_TIP);
    EXPECT_FALSE(game.isActive("CanvasMiniQuest/CanvasDialogBox")) << "no bookmark offer";
    game.tap("EyesImage");
    game.frames(1);
    EXPECT_EQ(game.host().text(toast), ReaderTexts::EYES_TIP);
    game.tap("PanelBookmarkArea");
    game.frames(1);
    EXPECT_TRUE(game.isActive("CanvasMiniQuest/CanvasDialogBox")) << "the area's own offer";
}

// The answers' scroll bar handle spans the shown share of the answers and follows the
// scroll; with answers that fit it fills the bar.
TEST_F(ShippedReaderSettingsTest, TheScrollHandleFillsTheBarWhenTheAnswersFit) {
    startQuest();
    const RectTransform& rect =
        element("CanvasMiniQuest/SafeArea/QuestPanel/ButtonsParent/ScrollbarButtons/Handle")
            .rectTransform();
    EXPECT_FLOAT_EQ(rect.anchorMin().y, 0.0F);
    EXPECT_FLOAT_EQ(rect.anchorMax().y, 1.0F);
}

TEST_F(ShippedReaderSettingsTest, TheScrollHandleFollowsAnswersThatDoNotFit) {
    const auto handleSpan = [this] {
        const RectTransform& rect =
            element("CanvasMiniQuest/SafeArea/QuestPanel/ButtonsParent/ScrollbarButtons/Handle")
                .rectTransform();
        return std::pair{rect.anchorMin().y, rect.anchorMax().y};
    };
    startQuest({}, "Перекрёсток");
    auto* scroll = element("ButtonsScroll").get<ScrollRect>();
    ASSERT_GT(scroll->hiddenHeight(), 0.0F) << "six answers do not fit";
    const auto [bottom, top] = handleSpan();
    EXPECT_FLOAT_EQ(top, 1.0F) << "at the top";
    EXPECT_GT(bottom, 0.1F);
    EXPECT_LT(bottom, 0.9F);

    scroll->setVerticalNormalizedPosition(0.0F);
    game.frames(2);
    EXPECT_FLOAT_EQ(handleSpan().first, 0.0F) << "at the bottom";
    EXPECT_FLOAT_EQ(handleSpan().second, top - bottom) << "the same length";
}

TEST(ScrollHandleSpanTest, TheHandleSpansTheShownShareAtItsPlace) {
    struct Case {
        float viewport, hidden, position, bottom, top;
    };
    for (const Case& c : std::vector<Case>{
             {300.0F, 0.0F, 1.0F, 0.0F, 1.0F},      // everything fits
             {0.0F, 100.0F, 1.0F, 0.0F, 1.0F},      // not laid out yet
             {300.0F, 300.0F, 1.0F, 0.5F, 1.0F},    // half shown, at the top
             {300.0F, 300.0F, 0.0F, 0.0F, 0.5F},    // at the bottom
             {300.0F, 300.0F, 0.5F, 0.25F, 0.75F},  // in the middle
             {100.0F, 9900.0F, 0.0F, 0.0F, 0.1F},   // never thinner than a tenth
             {300.0F, 300.0F, 2.0F, 0.5F, 1.0F},    // past the top
         }) {
        const ScrollHandle::Span span = ScrollHandle::spanFor(c.viewport, c.hidden, c.position);
        EXPECT_FLOAT_EQ(span.bottom, c.bottom)
            << c.viewport << " " << c.hidden << " " << c.position;
        EXPECT_FLOAT_EQ(span.top, c.top) << c.viewport << " " << c.hidden << " " << c.position;
    }
}

}  // namespace
}  // namespace inkvale::test
