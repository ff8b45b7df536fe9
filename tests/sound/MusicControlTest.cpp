/*
 * Drives MusicControl against an audio player that records what it is asked to play, and checks
 * which track or effect is current after each step. Music takes two routes: the menu and default
 * tracks come from content paths, while scenario tracks come from a bundle that the test hands
 * over through a stored callback. Much of the controller's work happens on a frame, so the tests
 * call game.frames between a request or a volume change and the check that depends on it. The
 * later tests click and slide the real controls of a loaded scene, and the last one runs with no
 * controller at all.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "extras/MusicControl.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/RecordingLogSink.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/elements/Button.h"
#include "platform/elements/Slider.h"
#include "server/MusicBundle.h"
#include "server/TestTar.h"

namespace inkvale::test {
namespace {

constexpr const char* MENU = "sound/Menu/menu_bckgr_loop.ogg";
constexpr const char* DEFAULT_TRACK = "sound/Quests/start_quest_music.ogg";

// The controller over the recorder, with a music download the test answers: each request
// keeps its callback until the test hands it a bundle.
class MusicControlTest : public ::testing::Test {
protected:
    // The members, the controller included, exist before this body runs. Clearing the calls
    // afterwards keeps these two volume changes out of what a test reads from the recorder.
    MusicControlTest() {
        audio.setMusicVolume(0.5F);
        audio.setEffectsVolume(0.5F);
        audio.clearCalls();
    }

    // Builds a tar in memory with one entry per name and parses it as a downloaded bundle would
    // be. The entry for "forest" is "forest.ogg", which is also the name the recorder reports once
    // that clip plays.
    static MusicBundle bundle(std::initializer_list<const char*> names) {
        TestTar tar;
        for (const char* name : names) {
            tar.add(std::string(name) + ".ogg", TestTar::ogg(name));
        }
        return MusicBundle::parse(tar.finish());
    }

    // The order of these members matters. The controller needs the game's loop and the player
    // binding, so both come before it, and destruction in reverse order releases each binding
    // before the object it refers to.
    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    MemoryKeyValueStore playerStore;
    PrefsControl::PlayerStoreBinding playerStoreBinding{playerStore};
    RecordingAudioPlayer audio;
    Binding<AudioPlayer> audioBinding{audio};
    std::vector<std::function<void(const MusicBundle&)>> requests;
    // The loader only stores the callback and returns a routine that ends at once. The end of that
    // routine therefore says nothing about the bundle; it arrives when a test calls the stored
    // callback, which makes late and missing downloads easy to stage.
    MusicControl music{game.host().loop(), [this](std::function<void(const MusicBundle&)> done) {
                           requests.push_back(std::move(done));
                           return nothing();
                       }};
    Binding<MusicControl> musicBinding{music};

    bool logged(const std::vector<std::string>& lines, std::string_view text) const {
        return std::ranges::any_of(lines, [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

private:
    static Routine nothing() { co_return; }
};

TEST_F(MusicControlTest, StartsWithTheMenuThemeAndReportsNoVolumeBeforeItStarts) {
    // The player is already at 0.5, yet the controller answers 0 until its first frame has run.
    EXPECT_FLOAT_EQ(music.getMusicVolume(), 0.0F);
    EXPECT_FLOAT_EQ(music.getEffectsVolume(), 0.0F);
    game.frames(1);
    EXPECT_EQ(audio.music(), MENU);
    EXPECT_FLOAT_EQ(music.getEffectsVolume(), 0.5F);
}

TEST_F(MusicControlTest, NoMusicPlaysWhileTheMusicVolumeIsZeroAndTheTrackComesBackWithIt) {
    audio.setMusicVolume(0.0F);
    game.frames(2);
    EXPECT_TRUE(audio.music().empty()) << "nothing decoded at volume 0";
    EXPECT_TRUE(music.isMusicPlaying()) << "the channel still holds the menu theme";

    // The main screen's slider talks to the player; the controller follows it.
    audio.setMusicVolume(0.7F);
    game.frames(1);
    EXPECT_EQ(audio.music(), MENU);
    // Setting zero through the controller silences the music at once, with no frame in between,
    // unlike the change made on the player above.
    music.setMusicVolume(0.0F);
    EXPECT_TRUE(audio.music().empty());
}

TEST_F(MusicControlTest, AScenarioPlaysItsOwnTrackFromTheBundleOneFrameAfterItArrives) {
    game.frames(1);
    music.playMusic("forest");
    EXPECT_EQ(audio.music(), MENU) << "the menu theme counts as music: no default track";
    ASSERT_EQ(requests.size(), 1U);

    // Handing over the bundle does not switch the track by itself. The menu theme is still current
    // right after the callback, and the switch happens on the next frame.
    requests[0](bundle({"forest", "city"}));
    EXPECT_EQ(audio.music(), MENU);
    game.frames(1);
    EXPECT_EQ(audio.music(), "forest.ogg");
    EXPECT_FALSE(music.isBundleLoaded()) << "let go once its clip plays";

    music.playMusic("city");
    EXPECT_EQ(requests.size(), 2U) << "a later scenario asks the loader again";
}

TEST_F(MusicControlTest, OfQuickScenarioSwitchesTheLastOneWins) {
    game.frames(1);
    music.playMusic("forest");
    music.playMusic("city");
    // Only the first request's callback is answered, yet "city" plays. The name asked for last
    // decides the clip, not the name that was current when the download began.
    requests.front()(bundle({"forest", "city"}));
    game.frames(1);
    EXPECT_EQ(audio.music(), "city.ogg");
}

TEST_F(MusicControlTest, WhileTheBundleIsMissingTheDefaultTrackPlays) {
    // Before the controller starts nothing plays, so the default track goes on at once.
    music.playMusic("forest");
    EXPECT_EQ(audio.music(), DEFAULT_TRACK);
    game.frames(1);

    // A bundle without the track keeps what plays and logs it.
    music.playMusic("forest");
    // The latest request is answered here, because the call before the first frame may have left
    // one of its own in the list.
    requests.back()(bundle({"city"}));
    game.frames(2);
    EXPECT_NE(audio.music(), "forest.ogg");
    EXPECT_TRUE(logged(log.errorLines(), "Error during playing clip with name: forest"));
}

TEST_F(MusicControlTest, AnEmptyNameIsLoggedAndChangesNothing) {
    game.frames(1);
    music.playMusic("");
    EXPECT_EQ(audio.music(), MENU);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(logged(log.errorLines(), "Wrong name of clip: "));
}

TEST_F(MusicControlTest, EffectsPlayTheirClipsAndAMissingClipIsOnlyLogged) {
    // Member function pointers let one loop run the three effect methods, each paired with the
    // file it must play.
    const struct {
        void (MusicControl::*play)();
        const char* file;
    } cases[] = {
        {&MusicControl::playMightClick, "sound/Menu/buttons/might_button_blick.wav"},
        {&MusicControl::playHardClick, "sound/Menu/buttons/hard_button_click.wav"},
        {&MusicControl::playPageSlipSound, "sound/Quests/page_slip.ogg"},
    };
    for (const auto& c : cases) {
        (music.*c.play)();
        EXPECT_EQ(audio.effect(), c.file);
    }
    // A missing effect goes to the info lines, whereas a missing music clip is reported among the
    // error lines.
    music.playSound("Sound/Nowhere/none");
    EXPECT_TRUE(logged(log.infoLines(), "Sound play problem: "));
}

TEST_F(MusicControlTest, TheMainScreenButtonsClickAndTheAwardPopupChimes) {
    game.load("ScenarioScene");
    game.frames(1);
    InterfaceControl::loadVolumeSettings(0.5F, 0.5F);
    game.frames(1);
    const struct {
        const char* button;
        const char* file;
    } cases[] = {
        {"ButtonInfo", "sound/Menu/buttons/might_button_blick.wav"},
        {"ButtonOpenScenario", "sound/Menu/buttons/hard_button_click.wav"},
    };
    for (const auto& c : cases) {
        // Ending the previous effect first makes sure that the file checked below comes from this
        // click and not from an earlier one.
        audio.finishEffect();
        game.host().require(c.button, true).get<Button>()->click();
        EXPECT_EQ(audio.effect(), c.file) << c.button;
    }

    audio.clearCalls();
    AwardControl::awardPlayer("Бонус :)", 50, "test", true);
    game.frames(1);
    // The recorder writes a one-shot as its file followed by its volume, and 0.5 is the effects
    // volume loaded above.
    EXPECT_EQ(audio.calls().back(), "one-shot sound/Award/award_sound.ogg 0.5");
}

// The settings panel's music slider on the shipped main screen: at 0 the music stops, raised
// again the held track comes back; the sounds slider sets the clicks' volume.
TEST_F(MusicControlTest, TheMainScreenSlidersSetTheChannelsAndZeroSilencesTheMusic) {
    PrefsControl::setPrefsLoaded(true);
    GameControl::setLoading(false);
    game.load("ScenarioScene");
    game.frames(1);
    // As loading the save does.
    InterfaceControl::loadVolumeSettings(0.5F, 0.5F);
    game.frames(1);
    ASSERT_EQ(audio.music(), MENU);
    Slider* musicSlider = game.host().require("SliderMusicVolume", true).get<Slider>();
    Slider* soundsSlider = game.host().require("SliderSoundsVolume", true).get<Slider>();
    ASSERT_NE(musicSlider, nullptr);
    ASSERT_NE(soundsSlider, nullptr);

    musicSlider->setValue(0.0F);
    game.frames(1);
    EXPECT_TRUE(audio.music().empty());
    // The scenario changes while the volume is zero. Its bundle is still accepted and the choice
    // remembered, so raising the slider to 0.4 brings up forest.ogg rather than the menu theme,
    // with no further playMusic call.
    music.playMusic("forest");
    requests.back()(bundle({"forest"}));
    game.frames(2);
    EXPECT_TRUE(audio.music().empty()) << "a scenario shown at volume 0 stays silent";

    musicSlider->setValue(0.4F);
    game.frames(1);
    EXPECT_EQ(audio.music(), "forest.ogg");
    EXPECT_FLOAT_EQ(music.getMusicVolume(), 0.4F);
    soundsSlider->setValue(0.2F);
    EXPECT_FLOAT_EQ(music.getEffectsVolume(), 0.2F);
}

// This test stands outside the fixture because it must have no MusicControl: only the recording
// player is bound. The award itself has to go through without a controller, and no one-shot may
// reach the player.
TEST(AwardSoundTest, AnAwardBeforeTheMusicControllerStartsIsSilent) {
    HeadlessGame game;
    RecordingAudioPlayer audio;
    const Binding<AudioPlayer> audioBinding(audio);
    game.load("ScenarioScene");
    game.frames(1);
    AwardControl::awardPlayer("Бонус :)", 50, "test", true);
    game.frames(1);
    for (const std::string& call : audio.calls()) {
        EXPECT_EQ(call.find("one-shot"), std::string::npos) << call;
    }
}

}  // namespace
}  // namespace inkvale::test
