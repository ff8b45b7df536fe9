/*
 * Drives the prequel's screen headless and checks what a player would see and hear, along with the
 * preferences, money and analytics events left behind. Tests that reach the quest itself call
 * openPrequel, then skipOpening, then show to jump to a step and choose to answer it; the order
 * matters because the dark panel takes the taps until its seven lines are through. The sound tests
 * put a music controller over a recording player and hold its download back until the test answers
 * it. The last fixture swaps in content with a broken prequel file to follow the refund.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "StartQuestFixture.h"
#include "catalogue/InterfaceControl.h"
#include "extras/MusicControl.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Image.h"
#include "platform/text/TextLayoutTypes.h"
#include "platform/textlayout/TextLayoutPass.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "reader/StartQuestTextSource.h"
#include "reader/TextAnimationControl.h"
#include "server/MusicBundle.h"
#include "server/TestTar.h"

namespace inkvale::test {
namespace {

using Lines = std::array<std::string_view, 7>;

// --- The opening lines --------------------------------------------------------------

TEST_F(StartQuestTest, TheFirstLineFadesInOverTwoSecondsAndWaitsForATap) {
    openPrequel();
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0]);
    // The fade adds a third of the opacity a second: 1/3 at the start, 2/3 after one second, 1
    // after two. The tolerance of 0.05 covers the frames that openPrequel has already run.
    EXPECT_NEAR(openingLine().color.a, 1.0F / 3.0F, 0.05F) << "a line starts a third visible";
    EXPECT_EQ(beacon.eventsNamed(BeaconAnalytics::TUTORIAL_BEGIN).size(), 1U)
        << "the prequel's tutorial begins";
    game.wait(1.0);
    EXPECT_NEAR(openingLine().color.a, 2.0F / 3.0F, 0.05F);
    // 1.0 + 1.1 = 2.1 seconds in all, just past the end of the fade, so the opacity can be
    // compared exactly.
    game.wait(1.1);
    EXPECT_FLOAT_EQ(openingLine().color.a, 1.0F);
    game.wait(5.0);
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0])
        << "without a tap the line stays";
    EXPECT_TRUE(game.isActive("TextPanel"));
}

// Follows one early tap along the clock: tapped at 0.5 s, still fading in at 1.5 s, fading out at
// 2.3 s and replaced by the next line at 3.1 s.
TEST_F(StartQuestTest, ATapWhileALineFadesInIsCarriedOutOnceItIsFullyShown) {
    openPrequel();
    game.wait(0.5);
    game.tap("TextPanel");
    game.wait(1.0);
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0]);
    // At 1.5 s the line should stand near 1/3 + 1.5/3 = 0.83. The two bounds around it rule out
    // both a jump to full opacity and a fade that has already turned back.
    EXPECT_GT(openingLine().color.a, 0.75F) << "the line goes on fading in";
    EXPECT_LT(openingLine().color.a, 0.95F);
    game.wait(0.8);  // fully shown at 2 s, then a second of fading out
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[0]);
    // About 0.3 s into the one-second fade out, so the opacity is near 0.7 while the text is still
    // the first line.
    EXPECT_LT(openingLine().color.a, 0.8F) << "the remembered tap hides the line";
    game.wait(0.8);
    EXPECT_EQ(openingLine().text, StartQuestTexts::OPENING_LINES[1]);
    EXPECT_TRUE(game.animatorFlag("TextPanel", "flash")) << "the first hiding flashes the dark";
}

TEST_F(StartQuestTest, AfterTheSeventhLineThePanelGoesAndTapsReachTheQuest) {
    openPrequel();
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < StartQuestTexts::OPENING_LINES.size(); ++i) {
        // Each wait outlasts its fade by a tenth of a second: 2.1 s for the two seconds in, 1.1 s
        // for the second out. A shorter first wait would tap during the fade, which delays the
        // hiding.
        game.wait(2.1);
        // Read before the tap, since the label moves on to the next line once this one has faded
        // out.
        seen.push_back(openingLine().text);
        game.tap("TextPanel");
        game.wait(1.1);
    }
    EXPECT_EQ(seen, std::vector<std::string>(StartQuestTexts::OPENING_LINES.begin(),
                                             StartQuestTexts::OPENING_LINES.end()));
    EXPECT_EQ(openingLine().text, "") << "the label is cleared";
    EXPECT_TRUE(game.animatorFlag("TextPanel", "hide"));
    EXPECT_THROW(game.tap("TextPanel"), std::exception) << "the gone panel takes no taps";
    // The tap above cannot reach the panel any more, so its click handler is called directly to
    // show that even a late click brings no further line.
    game.host().require("TextPanel", true).get<TextAnimationControl>()->blackPanelClicked();
    game.wait(3.0);
    EXPECT_EQ(openingLine().text, "") << "no more lines after the last";
    // The dark is gone: a tap on an answer of step 0 reaches it.
    const std::vector<std::string> labels = answerLabels();
    // front() on an empty vector is undefined, so the test has to stop here when the step shows no
    // answers.
    ASSERT_FALSE(labels.empty());
    game.tapText(labels.front());
    game.frames(1);
    // The prequel opens on step 0, so any other step on screen means the tap got through to the
    // answer.
    EXPECT_NE(shownStep(), 0);
}

TEST_F(StartQuestTest, ShowingStepOneStartsTheOpeningLinesAgain) {
    openPrequel();
    skipOpening();
    // The index counts from zero, so 6 is the seventh line.
    EXPECT_EQ(StartQuestTextSource::index(), 6);
    show(1);
    EXPECT_EQ(StartQuestTextSource::index(), -1);
    EXPECT_EQ(StartQuestTextSource::getNextText(), StartQuestTexts::OPENING_LINES[0]);
}

// --- The nick -------------------------------------------------------------------------

struct NickCase {
    // Becomes the end of the test's name, so it must be unique among the cases and made of ASCII
    // letters and digits.
    const char* name;
    // An empty value means that nothing is typed at all and the field stays as the panel opened
    // it.
    std::string typed;
    std::string stored;  // the preference NICK
    std::string inText;  // what step 60 shows between its quotes
};

// Joins part to itself the given number of times; zero or less gives an empty string. The long
// nick below is 25 times the 8 characters of "Inkvale ", which makes 200.
std::string repeated(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NickCase. Failures then print the case's name instead of the struct's raw bytes.
void PrintTo(const NickCase& c, std::ostream* out) {
    *out << c.name;
}

std::string nickCaseName(const ::testing::TestParamInfo<NickCase>& nick) {
    return nick.param.name;
}

// StartQuestTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class StartQuestNickTest : public StartQuestTest, public ::testing::WithParamInterface<NickCase> {};

// Takes one nick the whole way: the answer opens the panel, the panel's button stores the nick and
// moves the quest on, and the step's text is then checked both as a string and as laid-out runs.
TEST_P(StartQuestNickTest, TheNickPanelKeepsTheNickAndStepSixtyShowsItAsTyped) {
    const NickCase& c = GetParam();
    openPrequel();
    skipOpening();
    show(stepWithAnswer(StartQuestTexts::NICK_ANSWER));
    // Remembered so that the check after the answer can tell an opened panel from a quest that has
    // already moved on.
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
    // The stored nick and the one in the text are compared apart, because they differ when the
    // player types markup characters.
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), c.stored);
    EXPECT_EQ(StartQuestMQR::playerNickName(), c.inText);
    EXPECT_EQ(story().text, StartQuestMQR::nickStepText(c.inText));
    EXPECT_FALSE(story().richText) << "the nick's step is never read as markup";
    // What the player sees: the nick's characters, tags included, none of it bold.
    const TextLayoutResult* laidOut = TextLayoutPass::result(story());
    // The result is dereferenced just below, so a missing layout ends the test here.
    ASSERT_NE(laidOut, nullptr);
    std::string drawn;
    for (const LaidOutLine& line : laidOut->lines) {
        for (const LaidOutRun& run : line.runs) {
            // A nick read as markup would turn "<b>Яна</b>" into a bold run and lose its tags;
            // this check catches the first sign and the search below the second.
            EXPECT_FALSE(run.bold) << run.text;
            drawn += run.text;
        }
    }
    // The runs are joined with nothing between the lines, so a space at a line break may be absent
    // from drawn. Both strings drop their spaces before the comparison. Removing the space byte
    // cannot split a Cyrillic letter, since UTF-8 uses no ASCII bytes inside longer characters.
    std::string inTextNoSpaces = c.inText;
    std::erase(inTextNoSpaces, ' ');
    std::erase(drawn, ' ');
    EXPECT_NE(drawn.find(inTextNoSpaces), std::string::npos) << drawn;
}

// An empty nick and one of spaces alone both fall back to "Inkvale". The long nick keeps all 200
// characters, its last space included. The markup case is stored without angle brackets and double
// quotes, while the step shows it exactly as typed.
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
    // An old nick is planted first, so finding the default afterwards proves that the click wrote
    // it.
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Старый ник");
    Element& lonely = game.host().require("CanvasMain").addChild("LonelyButton");
    lonely.add<Button>();
    (void)game.host().behaviours().create("PlayerNickSaver", lonely);
    // The button joins a scene that is already running, so it is woken by hand and given a frame
    // before the click.
    game.host().scenes().wake(lonely);
    game.frames(1);
    lonely.get<Button>()->click();
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::NICK), "Inkvale");
    bool logged = false;
    // Other messages may have been logged too, so one matching line anywhere is enough.
    for (const std::string& line : log.infoLines()) {
        logged = logged || line.find(
                               "Not found object with for obtaining player nick: "
                               "TextPlayerName") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// --- Genre, gender and the avatar -----------------------------------------------------

TEST_F(StartQuestTest, EveryGenreAndGenderPickAnAvatarThatShips) {
    // The genre and the gender are recognised by the answer's text, so these strings have to match
    // the shipped prequel letter for letter. The second of each pair is the digit expected in the
    // preference.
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
            // Each call sets one preference and leaves the other alone, so the pair together
            // selects the picture: genre "4" and gender "2" give the name "42".
            StartQuestMQR::determinePlayerIcon(genreText);
            StartQuestMQR::determinePlayerIcon(genderText);
            EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE), genre);
            EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::GENDER), gender);
            const std::string path = StartQuestMQR::avatarPath(genre, gender);
            EXPECT_EQ(path, "Images/Interface/RatingScene/PlayerIcons/" + std::string(genre) +
                                std::string(gender));
            // The sprite path starts with "Images" and has no extension, while the file on disk
            // lies under "images" and ends in ".svg", so the file's path is built separately here.
            EXPECT_TRUE(std::filesystem::exists(std::string(INKVALE_CONTENT_DIR) +
                                                "/images/Interface/RatingScene/PlayerIcons/" +
                                                std::string(genre) + std::string(gender) + ".svg"));
        }
    }
    // The loops ended on genre 5 and gender 2, so these are the values an unrelated answer must
    // leave in place.
    StartQuestMQR::determinePlayerIcon("Сесть на пол");
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE), "5")
        << "any other answer changes nothing";
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::GENDER), "2");
}

TEST_F(StartQuestTest, TheCastleAndTheGirlGiveAvatarFortyTwo) {
    // This test never goes through the nick panel, so the nick that the event reports as the
    // username is stored beforehand.
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Яна");
    openPrequel();
    skipOpening();
    show(StartQuestMQR::GENRE_STEP);
    choose("Штурмуете средневековый замок");
    show(StartQuestMQR::GENDER_STEP);
    choose("Девушку");
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE), "4");
    EXPECT_EQ(PrefsControl::getPlayerPrefString(PrefsEnum::GENDER), "2");
    // The icon name holds the genre digit alone; the gender digit joins it in the event's
    // image_id, "42".
    EXPECT_EQ(StartQuestMQR::iconName(), "4");
    const auto sent = events.of(EventEnum::start_quest_userinfo);
    // Two answers were chosen but a single event is expected, carrying the nick, the picture and
    // the gender together.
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
    // The last answer may lie below the visible three, in which case choose scrolls to it first.
    choose(labels.back());
    // The nick answer holds the quest back behind its panel, so when the shipped step ends with
    // that answer the panel's button must be pressed before the event is counted.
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
    // The pass button is looked at after an answer of this step has been chosen, not as soon as
    // the step is shown.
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
    // The same call gave "[Закончить квест]" at the top of the test, before the prequel was marked
    // as passed.
    EXPECT_EQ(MiniQuestCatalog::getEndStepText(), "[Вернуться в башню]");
}

TEST_F(StartQuestTest, TheEndAnswerReturnsToTheMainScreenWithTheAvatarAndTheNick) {
    PrefsControl::savePlayerPref(PrefsEnum::NICK, "Ярослава");
    // Genre 4 and gender 2 are set without walking the quest, so avatar 42 is expected on the top
    // bar and in the award below.
    StartQuestMQR::determinePlayerIcon("Штурмуете средневековый замок");
    StartQuestMQR::determinePlayerIcon("Девушку");
    openPrequel();
    skipOpening();
    // Step ids are not negative, so -1 marks that no end step was found. The search goes by the
    // step's ending and not by a fixed id, which lets the prequel's steps be renumbered.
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
    // 45 leaves 15 after the price of 30: less than a second charge would need, but enough to show
    // that the purse was not simply emptied.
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
    // Time enough for the first line to fade in fully, so a charge repeated by a later frame would
    // show in the balance.
    game.wait(3.0);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 15) << "charged once";
    EXPECT_EQ(events.of(EventEnum::start_quest_repeat).size(), 1U);
}

TEST_F(StartQuestTest, WithoutThirtyEssenceThePrequelStaysClosed) {
    // One essence short of the price, the nearest balance that must be refused.
    setMoney(29);
    InterfaceControl::showOfferRepeatPreQuest();
    game.frames(1);
    game.tapText("Да");
    game.frames(1);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), 29);
    EXPECT_EQ(SceneControl::pausingScene(), TScenes::ScenarioScene);
    EXPECT_TRUE(game.shows("MessageText", "Недостаточно эссенции"));
}

// --- Music and sounds -----------------------------------------------------------------

// The prequel with the game's music controller over the audio recorder, bound as the game
// binds it; the music download waits for the test to hand it a bundle.
class StartQuestSoundTest : public StartQuestTest {
protected:
    static constexpr std::string_view MENU = "sound/Menu/menu_bckgr_loop.ogg";
    static constexpr std::string_view DEFAULT_TRACK = "sound/Quests/start_quest_music.ogg";
    static constexpr std::string_view CLICK = "effect sound/Menu/buttons/might_button_blick.wav";
    static constexpr std::string_view PAGE = "effect sound/Quests/page_slip.ogg";

    StartQuestSoundTest() {
        audio.setMusicVolume(0.5F);
        audio.setEffectsVolume(0.5F);
        game.frames(1);  // the controller starts with the menu theme
    }

    // The prequel opened and past its dark lines, the recorder's list emptied.
    void openPastTheDark() {
        openPrequel();
        skipOpening();
        audio.clearCalls();
    }
    [[nodiscard]] long played(std::string_view call) const {
        // Counts recorded calls that equal the given path exactly, from the last clearCalls on.
        return std::ranges::count(audio.calls(), call);
    }
    // Hands the waiting music download a bundle with the western's track.
    void answerDownload() {
        // A failed ASSERT leaves only this helper, not the calling test; it keeps front() from
        // being used on an empty list.
        ASSERT_EQ(requests.size(), 1U) << "the leaving music asks for the bundle";
        requests.front()(
            MusicBundle::parse(TestTar().add("wild_west.ogg", TestTar::ogg("w")).finish()));
        game.frames(2);
    }

    // Members are built in this order and destroyed in reverse. The player and the list of
    // requests stand before the music controller, so both are there for as long as it lives.
    RecordingAudioPlayer audio;
    Binding<AudioPlayer> audioBinding{audio};
    std::vector<std::function<void(const MusicBundle&)>> requests;
    // In place of a real download the loader stores the callback and returns a routine that ends
    // at once. The music therefore stays pending until answerDownload calls the callback.
    MusicControl music{game.host().loop(), [this](std::function<void(const MusicBundle&)> done) {
                           requests.push_back(std::move(done));
                           return nothing();
                       }};
    Binding<MusicControl> musicBinding{music};
    // The four callbacks go by position: the default track, a track by name, the answer's click
    // and the page's slip.
    StartQuestMQR::SoundsBinding sounds{[this] { music.playDefaultMusic(true); },
                                        [this](std::string_view name) { music.playMusic(name); },
                                        [this] { music.playMightClick(); },
                                        [this] { music.playPageSlipSound(); }};

private:
    // The co_return makes this a coroutine, so it yields a Routine with no work in it.
    static Routine nothing() { co_return; }
};

// The two ways out before the prequel's end.
enum class Leaving { PassButton, StepNotWrittenYet };

class StartQuestLeavingMusicTest : public StartQuestSoundTest,
                                   public ::testing::WithParamInterface<Leaving> {
protected:
    // Leaves by the way the parameter names. A step that is not written yet is imitated by calling
    // endQuest directly; the other way goes through the dialog as a player would.
    void leave() {
        if (GetParam() == Leaving::StepNotWrittenYet) {
            StartQuestMQR::instance().endQuest(true);
            game.frames(1);
            return;
        }
        // Yes on the pass button's dialog, open once the tower's door is.
        show(StartQuestMQR::PASS_ENABLED_STEP);
        choose(answerLabels().front());
        game.tap("ButtonPass");
        game.frames(1);
        game.tapText("Да");
        game.frames(1);
    }
};

TEST_P(StartQuestLeavingMusicTest, TheSceneOpensOnTheDefaultTrackAndLeavingEarlyPlaysTheWestern) {
    ASSERT_EQ(audio.music(), MENU);
    openPrequel();
    EXPECT_EQ(audio.music(), DEFAULT_TRACK) << "the default track replaces the menu theme";
    skipOpening();
    // With no request before leaving, the single one that answerDownload expects must come from
    // leaving.
    EXPECT_TRUE(requests.empty()) << "the prequel's own track needs no download";

    leave();
    EXPECT_FALSE(game.host().scenes().isLoaded("StartQuestScene"));
    // The controller takes the new track's name at once, while the sound itself has to wait for
    // the bundle.
    EXPECT_EQ(music.currentBackgroundMusicName(), StartQuestMQR::SKIP_MUSIC_NAME);
    answerDownload();
    EXPECT_EQ(audio.music(), "wild_west.ogg");
}

INSTANTIATE_TEST_SUITE_P(Ways, StartQuestLeavingMusicTest,
                         ::testing::Values(Leaving::PassButton, Leaving::StepNotWrittenYet),
                         [](const ::testing::TestParamInfo<Leaving>& way) {
                             return std::string(way.param == Leaving::PassButton
                                                    ? "PassButton"
                                                    : "StepNotWrittenYet");
                         });

// The counterpart of leaving early: reaching the end keeps the default track and asks for no
// download.
TEST_F(StartQuestSoundTest, TheEndAnswerLeavesTheMusicAlone) {
    openPastTheDark();
    for (const auto& [id, step] : quest().gameSteps) {
        if (step->ending != MiniStep::Ending::None) {
            show(id);
            break;
        }
    }
    // Had the loop found no end step, this answer would be missing and choose would report it.
    choose("Начать свою историю!");
    game.frames(1);
    EXPECT_FALSE(game.host().scenes().isLoaded("StartQuestScene"));
    EXPECT_EQ(audio.music(), DEFAULT_TRACK);
    EXPECT_TRUE(requests.empty());
}

TEST_F(StartQuestSoundTest, AnAnswerClicksAndOnlyATurnedPageSlips) {
    openPastTheDark();
    // A step whose text runs over more than a page (step 1 would bring the dark back).
    std::int32_t paged = -1;
    for (const auto& [id, step] : quest().gameSteps) {
        // A step without answers is passed over as well, because the test ends by choosing one on
        // the page it finds.
        if (id == StartQuestMQR::OPENING_RESET_STEP || step->answers.empty()) {
            continue;
        }
        // show waits until the step is laid out, so the page count read next belongs to this step.
        show(id);
        if (story().pageCount > 1) {
            paged = id;
            break;
        }
    }
    ASSERT_GE(paged, 0) << "the prequel has a step of several pages";
    audio.clearCalls();

    // The page buttons follow the page count a frame after a step shows; the turns are
    // asked of the reader directly, as those buttons do.
    StartQuestMQR& reader = StartQuestMQR::instance();
    reader.switchTextPage(false);
    EXPECT_EQ(played(PAGE), 0) << "no page before the first";
    const int pages = story().pageCount;
    // With three pages the loop runs for pages 2 and 3, which makes two slips. The turn past the
    // end adds none, and the turn back adds the third, equal to the page count.
    for (int page = 2; page <= pages; ++page) {
        reader.switchTextPage(true);
    }
    EXPECT_EQ(story().shownPage, pages);
    EXPECT_EQ(played(PAGE), pages - 1) << "one slip a page turned";
    reader.switchTextPage(true);
    EXPECT_EQ(played(PAGE), pages - 1) << "no page after the last";
    reader.switchTextPage(false);
    EXPECT_EQ(played(PAGE), pages);
    EXPECT_EQ(played(CLICK), 0) << "pages do not click";

    const std::vector<std::string> labels = answerLabels();
    ASSERT_FALSE(labels.empty());
    choose(labels.front());
    EXPECT_EQ(played(CLICK), 1);
    EXPECT_NE(shownStep(), paged) << "the click comes with the answer's own action";
}

// A content folder whose prequel file is broken: every other folder is the shipped one.
std::filesystem::path contentWithBrokenPrequel() {
    const std::filesystem::path shipped = HeadlessGame::shippedContent();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "inkvale-broken-prequel";
    // Clears what an earlier run left, or creating the links again would fail. remove_all deletes
    // the links themselves and does not follow them, so the shipped folders stay whole.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "text" / "Quests");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        // The text folder is a real one holding nothing but the broken file. A link to the shipped
        // folder would send the write below into the shipped content.
        if (entry.path().filename() != "text") {
            std::filesystem::create_directory_symlink(entry.path(),
                                                      folder / entry.path().filename());
        }
    }
    // The XML stops in the middle of an attribute, so no parser can accept it. The temporary
    // stream closes at the end of the statement, which puts the text on disk before the folder is
    // used.
    std::ofstream(folder / "text" / "Quests" / "StartQuest.xml") << "<quests><quest name=";
    return folder;
}

class BrokenPrequelTest : public StartQuestTest {
protected:
    // The argument is evaluated before the base constructor runs, so the folder is complete by the
    // time the game loads from it.
    BrokenPrequelTest() : StartQuestTest(contentWithBrokenPrequel()) {}
};

TEST_F(BrokenPrequelTest, APrequelThatCannotBeShownGivesTheEssenceBackAndReturnsToTheMenu) {
    // Exactly the price: the purchase goes through and empties the purse, so 30 at the end means
    // that the essence came back.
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
    // A prequel that failed to open must not count as passed.
    EXPECT_FALSE(PrefsControl::getPlayerPrefBool(PrefsEnum::START_QUEST_PASSED));
}

}  // namespace
}  // namespace inkvale::test
