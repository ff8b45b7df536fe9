// The label of a quest's final answer follows the prequel preference once the save is
// loaded: "[Закончить квест]" before the prequel, "[Вернуться в башню]" after it.

#include <gtest/gtest.h>

#include "PrefsTest.h"
#include "persistence/PrefsStartQuestFlag.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "quest_engine/MiniQuestCatalog.h"

namespace inkvale::test {
namespace {

class PrefsStartQuestFlagTest : public PrefsTest {
protected:
    PrefsStartQuestFlag flag;
    Binding<StartQuestFlag> flagBinding{flag};
};

TEST_F(PrefsStartQuestFlagTest, EndAnswerLabelFollowsThePreference) {
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Закончить квест]");
    PrefsControl::savePlayerPref(PrefsEnum::START_QUEST_PASSED, true);
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Вернуться в башню]");
    PrefsControl::savePlayerPref(PrefsEnum::START_QUEST_PASSED, false);
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Закончить квест]");
}

TEST_F(PrefsStartQuestFlagTest, ReadingBeforeTheSaveIsLoadedIsACriticalError) {
    PrefsControl::setPrefsLoaded(false);
    EXPECT_THROW(static_cast<void>(flag.isStartQuestPassed()), GameError);
    ASSERT_FALSE(reports().reports().empty());
    EXPECT_EQ(reports().reports().back().eventName, "critical_error");
}

}  // namespace
}  // namespace inkvale::test
