/*
 * Pins down the small value types of the catalogue: enum numbers and names, genre labels, the
 * continuation message, the running settings and the content paths. The enum, label and message
 * tests need no game process and are plain tests. Settings and paths are kept per process, so
 * their tests use a fixture that starts one, and one plain test checks the error raised without
 * it.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "catalogue/QuestStageEnum.h"
#include "catalogue/ScenarioGenreEnum.h"
#include "catalogue/ScenarioStageEnum.h"
#include "catalogue/ScnearioContinuationMessage.h"
#include "catalogue/Settings.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The number is written out beside the value instead of being derived from it; otherwise a
// reordered enum would still agree with itself.
template <class Enum>
struct Member {
    Enum value;
    int number;
    const char* name;
};

// Numbers are stored and compared, names are stored and sent: both are fixed.
TEST(CatalogueEnumTest, NumbersAndNamesAreFixed) {
    // FANTASTIC has number 6, after OTHER, so the numeric order differs from the picker order
    // tested further down. A new genre has to take the next free number to leave the existing ones
    // as they are.
    const std::vector<Member<ScenarioGenreEnum>> genres = {
        {ScenarioGenreEnum::HORROR, 0, "HORROR"},
        {ScenarioGenreEnum::ADVENTURE, 1, "ADVENTURE"},
        {ScenarioGenreEnum::HISTORICAL, 2, "HISTORICAL"},
        {ScenarioGenreEnum::FANTASY, 3, "FANTASY"},
        {ScenarioGenreEnum::DRAMA, 4, "DRAMA"},
        {ScenarioGenreEnum::OTHER, 5, "OTHER"},
        {ScenarioGenreEnum::FANTASTIC, 6, "FANTASTIC"},
    };
    // Each member is checked three ways: value to number, value to name, and name back to value.
    for (const auto& member : genres) {
        EXPECT_EQ(static_cast<int>(member.value), member.number) << member.name;
        EXPECT_EQ(toString(member.value), member.name);
        EXPECT_EQ(scenarioGenreFromString(member.name), member.value);
    }
    const std::vector<Member<ScenarioStageEnum>> stages = {
        {ScenarioStageEnum::DEVELOPMENT, 0, "DEVELOPMENT"},
        {ScenarioStageEnum::TESTING, 1, "TESTING"},
        {ScenarioStageEnum::PRODUCTION, 2, "PRODUCTION"},
    };
    for (const auto& member : stages) {
        EXPECT_EQ(static_cast<int>(member.value), member.number) << member.name;
        EXPECT_EQ(toString(member.value), member.name);
        EXPECT_EQ(scenarioStageFromString(member.name), member.value);
    }
    const std::vector<Member<QuestStageEnum>> questStages = {
        {QuestStageEnum::READY, 0, "READY"},
        {QuestStageEnum::IN_PREPARATION, 1, "IN_PREPARATION"},
    };
    for (const auto& member : questStages) {
        EXPECT_EQ(static_cast<int>(member.value), member.number) << member.name;
        EXPECT_EQ(toString(member.value), member.name);
        EXPECT_EQ(questStageFromString(member.name), member.value);
    }
}

// Matching is exact: other case, a trailing space, an empty text or a space for the underscore all
// fail. A false result means that no member was found, not the member numbered 0.
TEST(CatalogueEnumTest, OtherTextsAreNoMembers) {
    EXPECT_FALSE(scenarioGenreFromString("horror"));
    EXPECT_FALSE(scenarioGenreFromString("HORROR "));
    EXPECT_FALSE(scenarioGenreFromString(""));
    EXPECT_FALSE(scenarioStageFromString("Production"));
    EXPECT_FALSE(questStageFromString("IN PREPARATION"));
    // 7 is the first number past FANTASTIC. toString falls back to a fixed word, whereas
    // getGenreText throws for a value it does not know.
    EXPECT_EQ(toString(static_cast<ScenarioGenreEnum>(7)), "UNKNOWN");
}

// Labels cannot be guessed from member names: DRAMA, for one, is shown as action and detective
// stories.
TEST(GenreTextTest, EveryGenreHasItsLabelInPickerOrder) {
    EXPECT_EQ(GameStaticData::getGenreText(ScenarioGenreEnum::ADVENTURE), "Приключения");
    EXPECT_EQ(GameStaticData::getGenreText(ScenarioGenreEnum::DRAMA), "Боевик, Детектив");
    EXPECT_EQ(GameStaticData::getGenreText(ScenarioGenreEnum::HISTORICAL), "Исторические");
    EXPECT_EQ(GameStaticData::getGenreText(ScenarioGenreEnum::FANTASY), "Фэнтези");
    EXPECT_EQ(GameStaticData::getGenreText(ScenarioGenreEnum::FANTASTIC), "Фантастика");
    EXPECT_EQ(GameStaticData::getGenreText(ScenarioGenreEnum::HORROR), "Ужасы, Мистика");
    EXPECT_EQ(GameStaticData::getGenreText(ScenarioGenreEnum::OTHER), "Другое");

    // Iteration gives the stored order. A container sorted by enum number would start with HORROR
    // and fail here.
    std::vector<ScenarioGenreEnum> order;
    for (const auto& [genre, label] : GameStaticData::SCENARIO_GENRE) {
        order.push_back(genre);
    }
    EXPECT_THAT(order, ElementsAre(ScenarioGenreEnum::ADVENTURE, ScenarioGenreEnum::DRAMA,
                                   ScenarioGenreEnum::HISTORICAL, ScenarioGenreEnum::FANTASY,
                                   ScenarioGenreEnum::FANTASTIC, ScenarioGenreEnum::HORROR,
                                   ScenarioGenreEnum::OTHER));
    // Catches a genre that was added to ALL_SCENARIO_GENRES but given no label.
    for (const ScenarioGenreEnum genre : ALL_SCENARIO_GENRES) {
        EXPECT_FALSE(GameStaticData::getGenreText(genre).empty()) << toString(genre);
    }
}

// The message carries the raw number, as such a value has no name to print.
TEST(GenreTextTest, ValueOutsideTheEnumHasNoLabel) {
    EXPECT_EQ(
        gameErrorOf([] { (void)GameStaticData::getGenreText(static_cast<ScenarioGenreEnum>(9)); }),
        "Genre text for: 9 is not set");
}

// Only the exact text "default" is swapped for the standard offer, with the next scenario's name
// quoted inside it.
TEST(ScnearioContinuationMessageTest, DefaultBecomesTheStandardOfferOtherTextsStay) {
    const ScnearioContinuationMessage standard("СВЕТ И ТЬМА", "default");
    EXPECT_EQ(standard.nextScenario, "СВЕТ И ТЬМА");
    EXPECT_EQ(standard.message,
              "Вы успешно завершили историю! У нее есть продолжение \"СВЕТ И ТЬМА\"! Вы хотите "
              "его открыть?");

    // Near misses are kept as they are: a capital letter, a trailing space, and even an empty
    // message.
    for (const char* text : {"Продолжение следует!", "Default", "default ", ""}) {
        const ScnearioContinuationMessage own("ПРАВО НА ПОБЕГ 2", text);
        EXPECT_EQ(own.message, text);
        EXPECT_EQ(own.nextScenario, "ПРАВО НА ПОБЕГ 2");
    }
}

class SettingsTest : public GameProcessTest {};

// The values belong to the current process. The ink bottle goes from 0 to 12 here, reads 0 in a
// nested process, is set to 7 there, and is 12 again once that process ends.
TEST_F(SettingsTest, RunningValuesStartFreshInEveryProcess) {
    SettingsRunningValues& values = Settings::running();
    EXPECT_EQ(values.inkBottleNum, 0);
    EXPECT_EQ(values.inkReloadTimeSeconds, 0);
    EXPECT_FALSE(values.adBlocked);
    EXPECT_EQ(values.SHOW_AD_AFTER, 150);
    EXPECT_TRUE(values.SHOW_PARTNER_PROMO_TO_PURCHASERS);
    EXPECT_FALSE(values.IN_QUEST_ADS_ENABLED);
    EXPECT_EQ(values.AD_SHOW_TIME_LIMIT_SECONDS, 300);
    EXPECT_EQ(values.CURRENT_PARTNER_PROMO_NAME, "");
    EXPECT_TRUE(values.LIST_OF_ALLOWED_PLACEMENTS.empty());
    EXPECT_EQ(values.MIN_APP_VERSION_FOR_PROMO, 100000);
    EXPECT_EQ(values.REWARDED_AD_RELOAD_TIME, 600);

    // Written through the reference taken above and read back through a new call, which shows that
    // both reach the same object.
    values.inkBottleNum = 12;
    values.LIST_OF_ALLOWED_PLACEMENTS.emplace_back("rewardedVideo");
    EXPECT_EQ(Settings::running().inkBottleNum, 12);
    {
        // Becomes the current process for as long as this block lasts. The braces matter, since
        // the last check relies on its end bringing the outer process back.
        Process other;
        EXPECT_EQ(Settings::running().inkBottleNum, 0);
        EXPECT_TRUE(Settings::running().LIST_OF_ALLOWED_PLACEMENTS.empty());
        Settings::running().inkBottleNum = 7;
    }
    EXPECT_EQ(Settings::running().inkBottleNum, 12);
}

// Uses a plain TEST on purpose: a process fixture would make the call succeed.
TEST(SettingsNoProcessTest, RunningValuesNeedAProcess) {
    EXPECT_THAT(gameErrorOf([] { (void)Settings::running(); }), HasSubstr("No game process"));
}

class PathProviderTest : public GameProcessTest {};

// Setting the content folder once is enough; the bundle and catalogue paths are derived from it.
TEST_F(PathProviderTest, AssetBundlePathIsTheContentFolderJoinedWithAssetBundles) {
    EXPECT_EQ(PathProvider::ASSET_BUNDLE_FOLDER_NAME, "AssetBundles");
    EXPECT_FALSE(PathProvider::hasStreamingAssetsPath());
    PathProvider::setStreamingAssetsPath("/opt/inkvale/content");
    EXPECT_TRUE(PathProvider::hasStreamingAssetsPath());
    EXPECT_EQ(PathProvider::streamingAssetsPath(), std::filesystem::path("/opt/inkvale/content"));
    EXPECT_EQ(PathProvider::ASSET_BUNDLE_PATH(),
              std::filesystem::path("/opt/inkvale/content") / "AssetBundles");
    EXPECT_EQ(PathProvider::cataloguePath(),
              std::filesystem::path("/opt/inkvale/content") / "catalogue");
}

// Needs a fixture that leaves the folder unset, so FixtureCatalogueTest, which sets it in its
// constructor, would not do.
TEST_F(PathProviderTest, PathsFailUntilTheContentFolderIsSet) {
    EXPECT_THAT(gameErrorOf([] { (void)PathProvider::ASSET_BUNDLE_PATH(); }),
                HasSubstr("PathProvider: the content folder is not set"));
    EXPECT_THAT(gameErrorOf([] { (void)PathProvider::streamingAssetsPath(); }),
                HasSubstr("content folder is not set"));
}

}  // namespace
}  // namespace inkvale::test
