#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReaderSettingsTest.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/elements/Element.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "reader/QuestItemControl.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;

// The fixture's closed height (VisibleIconsParent's minimum height) and the row height on
// a 1920 canvas.
constexpr float BUTTON_HEIGHT = 120.0F;
constexpr float ITEM_HEIGHT = 0.06F * 1920.0F;

std::vector<std::string> itemLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("Монета " + std::to_string(i) + " шт.");
    }
    return lines;
}

class QuestItemControlTest : public ReaderSettingsTest {
protected:
    QuestItemControlTest() { openReader(); }

    static QuestItemControl& panel() {
        QuestItemControl* control = QuestItemControl::current();
        if (control == nullptr) {
            throw GameError("No items panel in the open scenes");
        }
        return *control;
    }

    // The entries listed now (destroyed ones are freed at the end of each frame).
    [[nodiscard]] std::vector<std::string> entries() const {
        std::vector<std::string> shown;
        element("PanelItems").forEachChild([&](Element& entry) {
            if (!entry.isDestroyed()) {
                shown.push_back(entry.name() + ": " + entry.findPath("Text")->get<Text>()->text);
            }
        });
        return shown;
    }
};

TEST_F(QuestItemControlTest, SetUpSizesTheGridAndStartsOpenAtTheClosedHeight) {
    const QuestItemControl& control = panel();
    EXPECT_TRUE(control.isOpen());
    EXPECT_FLOAT_EQ(control.buttonHeight(), BUTTON_HEIGHT);
    EXPECT_FLOAT_EQ(control.currentOpenedHeight(), BUTTON_HEIGHT);
    EXPECT_FLOAT_EQ(control.itemHeight(), ITEM_HEIGHT);
    // 160 dots per inch at the harness's density of 1.
    EXPECT_FLOAT_EQ(control.animationSpeed(), 160.0F / 6.0F);
    const auto* grid = element("PanelItems").get<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), QuestItemControl::COLUMNS_COUNT);
    EXPECT_FLOAT_EQ(grid->cellSize().x, (1080.0F - 20.0F - 30.0F) / 3.0F);
    EXPECT_FLOAT_EQ(grid->cellSize().y, ITEM_HEIGHT);
    EXPECT_FALSE(game.isInteractable("ItemsButton"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

struct HeightCase {
    int items;
    // Gaps between rows plus padding, and the number of rows.
    float gaps;
    float rows;

    friend void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.items << " items"; }
};

class ItemsPanelHeightTest : public QuestItemControlTest,
                             public ::testing::WithParamInterface<HeightCase> {};

// The open height follows the rows the items fill, three to a row; the panel slides to it
// by itself, since it is open in state, and the reader is asked to keep its page.
TEST_P(ItemsPanelHeightTest, TheOpenHeightFitsTheRowsAndThePanelSlidesThere) {
    const HeightCase& c = GetParam();
    const std::vector<std::string> lines = itemLines(c.items);
    QuestItemControl::updateItemsToShow(lines);
    const float expected = c.gaps + ITEM_HEIGHT * c.rows + BUTTON_HEIGHT;
    EXPECT_FLOAT_EQ(panel().currentOpenedHeight(), expected);
    EXPECT_TRUE(game.isInteractable("ItemsButton"));
    EXPECT_EQ(entries().size(), static_cast<std::size_t>(c.items));

    game.frames(30);
    EXPECT_FLOAT_EQ(panelHeight(), expected);
    ASSERT_EQ(reader().resizes.size(), 1U);
    EXPECT_TRUE(reader().resizes[0].roundUp);
    // Never toggled: there is no page from before to keep.
    EXPECT_FALSE(reader().resizes[0].before.has_value());
}

INSTANTIATE_TEST_SUITE_P(Counts, ItemsPanelHeightTest,
                         ::testing::Values(HeightCase{1, 0 * 10 + 20, 1},
                                           HeightCase{3, 1 * 10 + 20, 1},
                                           HeightCase{4, 1 * 10 + 20, 2},
                                           HeightCase{6, 2 * 10 + 20, 2},
                                           HeightCase{7, 2 * 10 + 20, 3}));

TEST_F(QuestItemControlTest, EntriesComeFromTheTemplateOfTheStoredStyle) {
    PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, 1);
    const std::vector<std::string> lines{"Меч ", "Монеты 3 шт."};
    QuestItemControl::updateItemsToShow(lines);
    EXPECT_THAT(entries(), ElementsAre("ItemNight: Меч ", "ItemNight: Монеты 3 шт."));

    // A new list replaces the old one, with the style stored now.
    PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, 2);
    const std::vector<std::string> next{"Фонарь "};
    QuestItemControl::updateItemsToShow(next);
    EXPECT_THAT(entries(), ElementsAre("ItemDay: Фонарь "));
}

// Losing the last item empties the panel: no entries, the closed height at once, and the
// items button cannot be pressed.
TEST_F(QuestItemControlTest, AnEmptyListClosesThePanelInHeight) {
    const std::vector<std::string> lines = itemLines(4);
    QuestItemControl::updateItemsToShow(lines);
    game.frames(30);
    ASSERT_GT(panelHeight(), BUTTON_HEIGHT);

    QuestItemControl::updateItemsToShow({});
    EXPECT_TRUE(entries().empty());
    EXPECT_FLOAT_EQ(panel().currentOpenedHeight(), BUTTON_HEIGHT);
    EXPECT_FALSE(game.isInteractable("ItemsButton"));
    game.frames(1);
    EXPECT_FLOAT_EQ(panelHeight(), BUTTON_HEIGHT);
    EXPECT_EQ(element("PanelItems").childCount(), 0U);
    EXPECT_TRUE(panel().isOpen());
}

// Closing and opening slide the panel by the animation speed each frame; once there, the
// reader gets the page shown when the button was pressed, rounded down after closing and
// up after opening.
TEST_F(QuestItemControlTest, TheItemsButtonSlidesThePanelAndKeepsTheReadingPosition) {
    const std::vector<std::string> lines = itemLines(4);
    QuestItemControl::updateItemsToShow(lines);
    game.frames(30);
    const float open = panelHeight();
    reader().resizes.clear();

    reader().pageData = {5, 3};
    game.tap("ItemsButton");
    EXPECT_FALSE(panel().isOpen());
    const float before = panelHeight();
    game.frames(1);
    EXPECT_NEAR(before - panelHeight(), panel().animationSpeed(), 1e-3);
    EXPECT_TRUE(reader().resizes.empty());
    game.frames(30);
    EXPECT_FLOAT_EQ(panelHeight(), BUTTON_HEIGHT);
    ASSERT_EQ(reader().resizes.size(), 1U);
    ASSERT_TRUE(reader().resizes[0].before.has_value());
    EXPECT_EQ(reader().resizes[0].before->pageCount, 5);
    EXPECT_EQ(reader().resizes[0].before->activePageNumber, 3);
    EXPECT_FALSE(reader().resizes[0].roundUp);

    reader().pageData = {7, 6};
    game.tap("ItemsButton");
    game.frames(30);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_FLOAT_EQ(panelHeight(), open);
    ASSERT_EQ(reader().resizes.size(), 2U);
    EXPECT_EQ(reader().resizes[1].before->activePageNumber, 6);
    EXPECT_TRUE(reader().resizes[1].roundUp);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(QuestItemControlTest, TheSettingsButtonShowsAndHidesTheSettingsPanel) {
    EXPECT_FALSE(game.animatorFlag("CanvasSettings", "isShowing"));
    game.tap("SettingsButton");
    EXPECT_TRUE(game.animatorFlag("CanvasSettings", "isShowing"));
    game.tap("SettingsButton");
    EXPECT_FALSE(game.animatorFlag("CanvasSettings", "isShowing"));
}

// Without a reader scene the reader's calls reach no panel: each is logged with report.
TEST(QuestItemControlWithoutPanelTest, CallsWithoutAPanelAreReportedErrors) {
    HeadlessGame game(std::string(INKVALE_READER_FIXTURES) + "/content");
    RecordingLogSink log;
    {
        const Binding<LogSink> binding(log);
        const std::vector<std::string> lines{"Меч ", "Щит "};
        QuestItemControl::updateItemsToShow(lines);
    }
    std::vector<std::string> messages;
    for (const auto& report : SimpleLogger::defaultErrorReports().reports()) {
        messages.push_back(report.parameters.at("message"));
    }
    EXPECT_THAT(messages, ElementsAre("Attempt to clear items with null panel items",
                                      "Attempt to add item to ui with null panel items",
                                      "Attempt to add item to ui with null panel items"));
}

}  // namespace
}  // namespace inkvale::test
