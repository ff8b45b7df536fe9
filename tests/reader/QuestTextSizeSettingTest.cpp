#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReaderSettingsTest.h"
#include "persistence/PrefsControl.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/scenes/Scene.h"
#include "reader/QuestTextSizeSetting.h"

namespace inkvale::test {
namespace {

using ::testing::Contains;

class QuestTextSizeSettingTest : public ReaderSettingsTest {
protected:
    void openWithStoredSize(int stored) {
        PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, stored);
        openReader();
    }
    [[nodiscard]] int shownSize() const {
        return element("Description Text").get<Text>()->fontSize;
    }
    [[nodiscard]] static int storedSize() {
        return PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE);
    }
};

struct SetUpCase {
    int stored;
    int shown;

    friend void PrintTo(const SetUpCase& c, std::ostream* out) { *out << "stored " << c.stored; }
};

class TextSizeSetUpTest : public QuestTextSizeSettingTest,
                          public ::testing::WithParamInterface<SetUpCase> {};

// A size below 30 (a new player has none, read as 0) becomes 45 and is stored; any other
// stored size is used as it is, even one above 60.
TEST_P(TextSizeSetUpTest, TheStoryTextTakesTheStoredSize) {
    const SetUpCase& c = GetParam();
    openWithStoredSize(c.stored);
    EXPECT_EQ(shownSize(), c.shown);
    EXPECT_EQ(storedSize(), c.shown);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextSizeSetUpTest,
                         ::testing::Values(SetUpCase{0, 45}, SetUpCase{29, 45}, SetUpCase{30, 30},
                                           SetUpCase{52, 52}, SetUpCase{70, 70}));

struct ChangeCase {
    int stored;
    bool larger;
    int after;

    friend void PrintTo(const ChangeCase& c, std::ostream* out) {
        *out << c.stored << (c.larger ? " larger" : " smaller");
    }
};

class TextSizeChangeTest : public QuestTextSizeSettingTest,
                           public ::testing::WithParamInterface<ChangeCase> {};

// The buttons move the size by 2 while it is within 30 to 60, store it and let the reader
// lay its pages out again; at a limit (or beyond it) the button does nothing.
TEST_P(TextSizeChangeTest, TheSizeButtonsStepWithinTheLimits) {
    const ChangeCase& c = GetParam();
    openWithStoredSize(c.stored);
    game.tap(c.larger ? "FontSizeIncreaseButton" : "FontSizeDecreaseButton");
    EXPECT_EQ(shownSize(), c.after);
    EXPECT_EQ(storedSize(), c.after);
    EXPECT_EQ(reader().pageRefreshes, c.after == c.stored ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, TextSizeChangeTest,
                         ::testing::Values(ChangeCase{45, true, 47}, ChangeCase{45, false, 43},
                                           ChangeCase{58, true, 60}, ChangeCase{60, true, 60},
                                           ChangeCase{32, false, 30}, ChangeCase{30, false, 30},
                                           ChangeCase{70, true, 70}, ChangeCase{70, false, 68},
                                           // An odd size (45 is the default) stops at the
                                           // limit instead of stepping past it.
                                           ChangeCase{31, false, 30}, ChangeCase{59, true, 60}));

// From 70 only reductions bring the size back, and then it stays within the limits.
TEST_F(QuestTextSizeSettingTest, AnOversizedTextComesBackUnder60OnlyByReductions) {
    openWithStoredSize(70);
    for (int press = 0; press < 6; ++press) {
        game.tap("FontSizeDecreaseButton");
    }
    EXPECT_EQ(shownSize(), 58);
    game.tap("FontSizeIncreaseButton");
    game.tap("FontSizeIncreaseButton");
    EXPECT_EQ(shownSize(), 60);
    EXPECT_EQ(storedSize(), 60);
}

TEST_F(QuestTextSizeSettingTest, AReaderWithoutTheStoryTextLogsTheSetUpFailure) {
    openReader(
        [](Scene& scene) { scene.findIncludingInactive("Description Text")->setName("Renamed"); });
    EXPECT_THAT(reportedMessages(), Contains("Error during setting text size."));
    // The buttons still do nothing harmful.
    game.tap("FontSizeIncreaseButton");
    EXPECT_EQ(reader().pageRefreshes, 0);
}

}  // namespace
}  // namespace inkvale::test
