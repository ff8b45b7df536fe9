#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "StartQuestFixture.h"
#include "catalogue/InterfaceControl.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Image.h"
#include "platform/text/TextLayoutTypes.h"
#include "platform/textlayout/TextLayoutPass.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "reader/StartQuestTextSource.h"
#include "reader/TextAnimationControl.h"

namespace inkvale::test {
namespace {

using Lines = std::array<std::string_view, 7>;

// --- The opening lines --------------------------------------------------------------

TEST_F(StartQuestTest, TheFirstLineFadesInOverTwoSecondsAndWaitsForATap) {
    openPrequel();
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0]);
    EXPECT_NEAR(openingLine().color.a, 1.0F / 3.0F, 0.05F) << "a line starts a third visible";
    EXPECT_EQ(beacon.eventsNamed(BeaconAnalytics::TUTORIAL_BEGIN).size(), 1U)
        << "the prequel's tutorial begins";
    game.wait(1.0);
    EXPECT_NEAR(openingLine().color.a, 2.0F / 3.0F, 0.05F);
    game.wait(1.1);
    EXPECT_FLOAT_EQ(openingLine().color.a, 1.0F);
    game.wait(5.0);
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0])
        << "without a tap the line stays";
    EXPECT_TRUE(game.isActive("TextPanel"));
}

TEST_F(StartQuestTest, ATapWhileALineFadesInIsCarriedOutOnceItIsFullyShown) {
    openPrequel();
    game.wait(0.5);
    game.tap("TextPanel");
    game.wait(1.0);
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0]);
    EXPECT_GT(openingLine().color.a, 0.75F) << "the line goes on fading in";
    EXPECT_LT(openingLine().color.a, 0.95F);
    game.wait(0.8);  // fully shown at 2 s, then a second of fading out
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0]);
    EXPECT_LT(openingLine().color.a, 0.8F) << "the remembered tap hides the line";
    game.wait(0.8);
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[1]);
    EXPECT_TRUE(game.animatorFlag("TextPanel", "flash")) << "the first hiding flashes the dark";
}

TEST_F(StartQuestTest, AfterTheSeventhLineThePanelGoesAndTapsReachTheQuest) {
    openPrequel();
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < StartQuestTexts::OPENING_LINES.size(); ++i) {
        game.wait(2.1);
        seen.push_back(openingLine().text);
        game.tap("TextPanel");
        game.wait(1.1);
    }
    EXPECT_EQ(seen, std::vector<std::string>(StartQuestTexts::OPENING_LINES.begin(),
                                             StartQuestTexts::OPENING_LINES.end()));
    EXPECT_EQ(openingLine().text, "") << "the label is cleared";
    EXPECT_TRUE(game.animatorFlag("TextPanel", "hide"));
    EXPECT_THROW(game.tap("TextPanel"), std::exception) << "the gone panel takes no taps";
    game.host().require("TextPanel", true).get<TextAnimationControl>()->blackPanelClicked();
    game.wait(3.0);
    EXPECT_EQ(openingLine().text, "") << "no more lines after the last";
    // The dark is gone: a tap on an answer of step 0 reaches it.
    const std::vector<std::string> labels = answerLabels();
    ASSERT_FALSE(labels.empty());
    game.tapText(labels.front());
    game.frames(1);
    EXPECT_NE(shownStep(), 0);
}

TEST_F(StartQuestTest, ShowingStepOneStartsTheOpeningLinesAgain) {
    openPrequel();
    skipOpening();
    EXPECT_EQ(StartQuestTextSource::index(), 6);
    show(1);
    EXPECT_EQ(StartQuestTextSource::index(), -1);
    EXPECT_EQ(StartQuestTextSource::getNextText(), StartQuestTexts::OPENING_LINES[0]);
}

// --- The nick -------------------------------------------------------------------------

struct NickCase {
    const char* name;
    std::string typed;
    std::string stored;  // the preference NICK
    std::string inText;  // what step 60 shows between its quotes
};

std::string repeated(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

void PrintTo(const NickCase& c, std::ostream* out) {
    *out << c.name;
}

std::string nickCaseName(const ::testing::TestParamInfo<NickCase>& nick) {
    return nick.param.name;
}

class StartQuestNickTest : public StartQuestTest, public ::testing::WithParamInterface<NickCase> {};

TEST_P(StartQuestNickTest, TheNickPanelKeepsTheNickAndStepSixtyShowsItAsTyped) {
    const NickCase& c = GetParam();
    openPrequel();
    skipOpening();
    show(stepWithAnswer(StartQuestTexts::NICK_ANSWER));
    const std::int32_t before = shownStep();
    choose(StartQuestTexts::NICK_ANSWER);
    ASSERT_TRUE(game.isActive("PanelEnterNickName")) << "the answer opens the nick panel";
    EXPECT_EQ(shownStep(), before) << "the next step waits for the panel's button";

    game.tap("TextPlayerName");
    if (!c.typed.empty()) {
        game.type(c.typed);
    }
    game.tap("PanelEnterNickName/Panel/Button");
    game.frames(2);

    EXPECT_EQ(game.host().find("PanelEnterNickName", true), nullptr) << "the panel closes";
    EXPECT_EQ(shownStep(), StartQuestMQR::NICK_STEP);
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), c.stored);
    EXPECT_EQ(StartQuestMQR::playerNickName(), c.inText);
    EXPECT_EQ(story().text, StartQuestMQR::nickStepText(c.inText));
    EXPECT_FALSE(story().richText) << "the nick's step is never read as markup";
    // What the player sees: the nick's characters, tags included, none of it bold.
    const TextLayoutResult* laidOut = TextLayoutPass::result(story());
    ASSERT_NE(laidOut, nullptr);
    std::string drawn;
    for (const LaidOutLine& line : laidOut->lines) {
        for (const LaidOutRun& run : line.runs) {
            EXPECT_FALSE(run.bold) << run.text;
            drawn += run.text;
        }
    }
    std::string inTextNoSpaces = c.inText;
    std::erase(inTextNoSpaces, ' ');
    std::erase(drawn, ' ');
    EXPECT_NE(drawn.find(inTextNoSpaces), std::string::npos) << drawn;
}

INSTANTIATE_TEST_SUITE_P(
    Nicks, StartQuestNickTest,
    ::testing::Values(NickCase{"Russian", "Ярослава", "Ярослава", "Ярослава"},
                      NickCase{"Empty", "", "Inkvale", "Inkvale"},
                      NickCase{"OnlySpaces", "    ", "Inkvale", "Inkvale"},
                      NickCase{"TwoHundredCharacters", repeated("Inkvale ", 25),
                               repeated("Inkvale ", 25), repeated("Inkvale ", 25)},
                      NickCase{"Markup", "<b>Яна</b> \"<color=#FF0000>x</color>\"",
                               "bЯна/b color=#FF0000x/color",
                               "<b>Яна</b> \"<color=#FF0000>x</color>\""}),
    nickCaseName);

// Without the field it reads from, the saver says so and keeps the default nick.
TEST_F(StartQuestTest, TheNickSaverWithoutItsFieldLogsAndStoresTheDefault) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Старый ник");
    Element& lonely = game.host().require("CanvasMain").addChild("LonelyButton");
    lonely.add<Button>();
    (void)game.host().behaviours().create("PlayerNickSaver", lonely);
    game.host().scenes().wake(lonely);
    game.frames(1);
    lonely.get<Button>()->click();
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "Inkvale");
    bool logged = false;
    for (const std::string& line : log.infoLines()) {
        logged = logged || line.find(
                               "Not found object with for obtaining player nick: "
                               "TextPlayerName") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// --- Genre, gender and the avatar -----------------------------------------------------

TEST_F(StartQuestTest, EveryGenreAndGenderPickAnAvatarThatShips) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 5> genres = {{
        {"Мчитесь верхом по прерии", "1"},
        {"Маневрируете на космическом истребителе", "2"},
        {"Натягиваете тетиву эльфийского лука", "3"},
        {"Штурмуете средневековый замок", "4"},
        {"Окровавленный, бежите по мрачному коридору", "5"},
    }};
    constexpr std::array<std::pair<std::string_view, std::string_view>, 2> genders = {{
        {"Парня", "1"},
        {"Девушку", "2"},
    }};
    for (const auto& [genreText, genre] : genres) {
        for (const auto& [genderText, gender] : genders) {
            SCOPED_TRACE(std::string(genreText) + " / " + std::string(genderText));
            StartQuestMQR::determinePlayerIcon(genreText);
            StartQuestMQR::determinePlayerIcon(genderText);
            EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE), genre);
            EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::GENDER), gender);
            const std::string path = StartQuestMQR::avatarPath(genre, gender);
            EXPECT_EQ(path, "Images/Interface/RatingScene/PlayerIcons/" + std::string(genre) +
                                std::string(gender));
            EXPECT_TRUE(std::filesystem::exists(std::string(INKVALE_CONTENT_DIR) +
                                                "/images/Interface/RatingScene/PlayerIcons/" +
                                                std::string(genre) + std::string(gender) + ".svg"));
        }
    }
    StartQuestMQR::determinePlayerIcon("Сесть на пол");
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE), "5")
        << "any other answer changes nothing";
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::GENDER), "2");
}

TEST_F(StartQuestTest, TheCastleAndTheGirlGiveAvatarFortyTwo) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Яна");
    openPrequel();
    skipOpening();
    show(StartQuestMQR::GENRE_STEP);
    choose("Штурмуете средневековый замок");
    show(StartQuestMQR::GENDER_STEP);
    choose("Девушку");
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE), "4");
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::GENDER), "2");
    EXPECT_EQ(StartQuestMQR::iconName(), "4");
    const auto sent = events.of(EventEnum::start_quest_userinfo);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].parameters,
              (EventParameters{{"username", "Яна"}, {"image_id", "42"}, {"gender", "2"}}));
}

TEST_F(StartQuestTest, TheQuestionStepReportsTheAnswerChosen) {
    openPrequel();
    skipOpening();
    show(StartQuestMQR::QUESTION_STEP);
    const std::vector<std::string> labels = answerLabels();
    ASSERT_FALSE(labels.empty());
    choose(labels.back());
    if (labels.back() == StartQuestTexts::NICK_ANSWER) {
        game.tap("PanelEnterNickName/Panel/Button");
        game.frames(1);
    }
    const auto sent = events.of(EventEnum::start_quest_answer);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].parameters, (EventParameters{{"text", labels.back()}}));
}

// --- Skipping and finishing -----------------------------------------------------------

TEST_F(StartQuestTest, SkippingMarksThePrequelPassedAndLaterQuestFilesEndInTheTower) {
    // A file built before the skip keeps the label of its moment.
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Закончить квест]");
    openPrequel();
    skipOpening();
    EXPECT_FALSE(game.isInteractable("ButtonPass")) << "no skip before the tower's door";
    show(StartQuestMQR::PASS_ENABLED_STEP);
    const std::vector<std::string> labels = answerLabels();
    ASSERT_FALSE(labels.empty());
    choose(labels.front());
    ASSERT_TRUE(game.isInteractable("ButtonPass"));
    game.tap("ButtonPass");
    game.frames(1);
    EXPECT_TRUE(game.shows("StartQuestCanvas/CanvasDialogBox/Panel/Panel/PanelTitle/Text",
                           "Пропустить предысторию"));
    EXPECT_TRUE(game.shows("StartQuestCanvas/CanvasDialogBox/Panel/Panel/PanelText/Text",
                           StartQuestTexts::SKIP_TEXT));
    game.tapText("Да");
    game.frames(2);

    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::START_QUEST_PASSED));
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("StartQuestScene"));
    EXPECT_TRUE(game.isActive("IconAward"));
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Вернуться в башню]");
}

TEST_F(StartQuestTest, TheEndAnswerReturnsToTheMainScreenWithTheAvatarAndTheNick) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Ярослава");
    StartQuestMQR::determinePlayerIcon("Штурмуете средневековый замок");
    StartQuestMQR::determinePlayerIcon("Девушку");
    openPrequel();
    skipOpening();
    std::int32_t end = -1;
    for (const auto& [id, step] : quest().gameSteps) {
        if (step->ending != MiniStep::Ending::None) {
            end = id;
            break;
        }
    }
    ASSERT_GE(end, 0) << "the prequel has an end step";
    show(end);
    EXPECT_EQ(answerLabels(), std::vector<std::string>{"Начать свою историю!"});
    choose("Начать свою историю!");
    game.frames(1);

    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::START_QUEST_PASSED));
    EXPECT_FALSE(game.host().scenes().isLoaded("StartQuestScene"));
    EXPECT_EQ(game.host().require("PlayerIcon").get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/42");
    EXPECT_TRUE(game.shows("PlayerNickText", "Ярослава"));
    EXPECT_FALSE(game.host().require("PlayerNickText").get<Text>()->richText)
        << "the top bar draws the nick as written";
    EXPECT_EQ(game.host().require("IconAward/Panel/Image").get<Image>()->sprite,
              "Images/Interface/RatingScene/PlayerIcons/42");
    EXPECT_TRUE(game.shows("IconAward/Panel/Nick", "Ярослава"));
    game.tap("IconAward");
    game.frames(1);
    EXPECT_EQ(game.host().find("IconAward", true), nullptr) << "a tap closes the award";
}

// --- The way in from the settings -----------------------------------------------------

TEST_F(StartQuestTest, TheSettingsWayInCharges30EssenceOnceAndOpensOnTheFirstDarkLine) {
    setMoney(45);
    InterfaceControl::showOfferRepeatPreQuest();
    game.frames(1);
    EXPECT_TRUE(
        game.shows("CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text", "Предыстория"));
    game.tapText("Да");
    game.frames(2);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 15);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::StartQuestScene);
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0]);
    game.wait(3.0);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 15) << "charged once";
    EXPECT_EQ(events.of(EventEnum::start_quest_repeat).size(), 1U);
}

TEST_F(StartQuestTest, WithoutThirtyEssenceThePrequelStaysClosed) {
    setMoney(29);
    InterfaceControl::showOfferRepeatPreQuest();
    game.frames(1);
    game.tapText("Да");
    game.frames(1);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 29);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_TRUE(game.shows("MessageText", "Недостаточно эссенции"));
}

// A content folder whose prequel file is broken: every other folder is the shipped one.
std::filesystem::path contentWithBrokenPrequel() {
    const std::filesystem::path shipped = HeadlessGame::shippedContent();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "inkvale-broken-prequel";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "text" / "Quests");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().filename() != "text") {
            std::filesystem::create_directory_symlink(entry.path(),
                                                      folder / entry.path().filename());
        }
    }
    std::ofstream(folder / "text" / "Quests" / "StartQuest.xml") << "<quests><quest name=";
    return folder;
}

class BrokenPrequelTest : public StartQuestTest {
protected:
    BrokenPrequelTest() : StartQuestTest(contentWithBrokenPrequel()) {}
};

TEST_F(BrokenPrequelTest, APrequelThatCannotBeShownGivesTheEssenceBackAndReturnsToTheMenu) {
    setMoney(30);
    InterfaceControl::showOfferRepeatPreQuest();
    game.frames(1);
    game.tapText("Да");
    game.frames(3);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 30);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_FALSE(game.host().scenes().isLoaded("StartQuestScene"));
    EXPECT_TRUE(game.shows("CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text",
                           StartQuestTexts::LOAD_FAILED_TEXT));
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::START_QUEST_PASSED));
}

}  // namespace
}  // namespace inkvale::test
