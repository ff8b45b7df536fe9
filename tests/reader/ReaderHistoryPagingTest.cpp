#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/Binding.h"
#include "platform/FixedSafeArea.h"
#include "platform/SafeArea.h"
#include "platform/elements/Text.h"
#include "quest_engine/QuestEndState.h"
#include "reader/MQR.h"

// Paging back into the text of the run, at every text size and on a screen with and
// without a safe-area inset: the first press back shows the
// page on which the text before the step on screen ends, and from there every page of the
// history is reached in order, back to the first and forward to the last.

namespace inkvale::test {
namespace {

struct RunCase {
    const char* what;
    std::string steps;
    std::string answers;
    std::vector<ChangedItemObj> items;
};

// Runs of «Белый меч» resumed on their last step.
const std::vector<RunCase>& runs() {
    static const std::vector<RunCase> cases = {
        {"four steps, then the cabin",
         "0,1,2,7,13",
         "1,1,1,1",
         {{"Дублоны", 2}, {"Старая карта", 1}, {"Доверие команды", 1}}},
        {"nine steps, then the tomb",
         "0,1,2,7,13,15,17,22,42,26",
         "1,1,1,1,1,1,1,1,3",
         {{"Дублоны", 2}, {"Старая карта", 1}, {"Компас Элизы", 1}, {"Доверие команды", 2}}},
    };
    return cases;
}

class ReaderHistoryPagingTest : public ReaderSceneTest {
protected:
    void tapAndSettle(std::string_view button) {
        game.tap(button);
        game.frames(1);
    }
};

// The canvas is 1080 x 1920 in every window, so what changes the text's area from one
// device to another is the safe area: a desktop window has none, a phone a status bar or
// a notch above and a gesture bar below.
struct ScreenCase {
    const char* what;
    SafeAreaInsets insets;
};

TEST_F(ReaderHistoryPagingTest, EveryPageOfTheHistoryIsReachedInOrderAtEveryTextSize) {
    for (const ScreenCase& screen : {ScreenCase{"a desktop window", {0.0F, 0.0F}},
                                     ScreenCase{"a phone with a notch", {110.0F, 70.0F}}}) {
        FixedSafeArea area(screen.insets);
        const Binding<SafeArea> binding(area);
        for (const RunCase& run : runs()) {
            for (int size = 30; size <= 60; ++size) {
                SCOPED_TRACE(std::string(screen.what) + ", " + run.what + ", text size " +
                             std::to_string(size));
                PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, size);
                resume("Белый меч", run.steps, run.answers, run.items);
                game.wait(1.0);  // the items panel opens for what is held, and settles
                ASSERT_EQ(story().fontSize, size);
                ASSERT_EQ(story().shownPage, 1);
                ASSERT_TRUE(game.isInteractable("PrevPage")) << "the run has steps before this one";

                tapAndSettle("PrevPage");
                ASSERT_TRUE(reader().isPlayerInHistory());
                const int pages = story().pageCount;
                const int endOfBefore = pageOfLastAnswerLine(story());
                ASSERT_GT(endOfBefore, 0) << "the history shows the chosen answers";
                EXPECT_EQ(story().shownPage, endOfBefore)
                    << "the first page back ends what came before the step on screen";

                std::vector<int> back{story().shownPage};
                while (game.isInteractable("PrevPage") &&
                       back.size() <= static_cast<size_t>(pages)) {
                    tapAndSettle("PrevPage");
                    back.push_back(story().shownPage);
                }
                std::vector<int> expectedBack;
                for (int page = endOfBefore; page >= 1; --page) {
                    expectedBack.push_back(page);
                }
                EXPECT_EQ(back, expectedBack) << "back one page a press, to the first";

                std::vector<int> forward{story().shownPage};
                while (game.isInteractable("NextPage") &&
                       forward.size() <= static_cast<size_t>(pages)) {
                    tapAndSettle("NextPage");
                    forward.push_back(story().shownPage);
                }
                std::vector<int> expectedForward;
                for (int page = 1; page <= pages; ++page) {
                    expectedForward.push_back(page);
                }
                EXPECT_EQ(forward, expectedForward) << "forward one page a press, to the last";

                reader().endQuest(QuestEndState::PAUSED);
                game.frames(1);
            }
        }
    }
}

}  // namespace
}  // namespace inkvale::test
