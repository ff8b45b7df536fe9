/*
 * Runs the SDL player on the real mixer and checks it from two sides: through its own answers and
 * through SDL_mixer's global channel and volume state. Clips come from ClipMaker with lengths
 * chosen around the waits, so that an ended clip, a looping one and a cut-off one can be told
 * apart. The mixer is shared by the whole program, so a player must be gone before the next one
 * opens; tests keep it as a local, destroyed before the fixture's log.
 */
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "ClipMaker.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlAudioPlayer.h"

namespace inkvale::test {
namespace {

// Real SDL_mixer on SDL's dummy audio driver: no sound card needed, and the mixer still
// plays clips through to their end in real time.
class SdlAudioPlayerTest : public ::testing::Test {
protected:
    static SdlAudioPlayer::Options dummy(int voices = 8) {
        SdlAudioPlayer::Options options;
        options.driver = "dummy";
        options.voices = voices;
        // Short chunks, so a clip's end is noticed soon.
        options.chunkFrames = 256;
        return options;
    }

    // Waits up to `seconds` for the condition.
    template <class Condition>
    static bool waitFor(Condition condition, double seconds) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
        while (SDL_GetTicks64() < end) {
            if (condition()) {
                return true;
            }
            SDL_Delay(5);
        }
        // One last look, for a condition that came true during the final delay.
        return condition();
    }

    // Gives the text of the GameError, or a marker without any file name, so that a search for the
    // name fails when nothing was thrown. Other exceptions pass through and fail the test.
    static std::string messageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const GameError& error) {
            return error.what();
        }
        return "(no failure)";
    }

    Process process;
    RecordingLogSink log;
};

TEST_F(SdlAudioPlayerTest, OpensOnTheDummyDevice) {
    const SdlAudioPlayer player(log, dummy());
    EXPECT_FALSE(player.isSilent());
    EXPECT_TRUE(log.errorLines().empty());
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_FALSE(player.isEffectPlaying());
}

TEST_F(SdlAudioPlayerTest, MusicLoopsWhileAnEffectPlaysOnceAndEnds) {
    SdlAudioPlayer player(log, dummy());
    player.playMusic(ClipMaker::ogg("sound/loop.ogg", 0.1));
    player.playEffect(ClipMaker::wav("sound/click.wav", 0.05));
    EXPECT_TRUE(player.isEffectPlaying());
    // Well past both clips' length: the effect is over, the looping music is not.
    EXPECT_TRUE(waitFor([&] { return !player.isEffectPlaying(); }, 2.0));
    // Three times the length of the 0.1 s music clip: played once, it would be over by now.
    SDL_Delay(300);
    EXPECT_TRUE(player.isMusicPlaying());
    player.stopMusic();
    EXPECT_FALSE(player.isMusicPlaying());
}

TEST_F(SdlAudioPlayerTest, BothFormatsPlayOnBothChannels) {
    SdlAudioPlayer player(log, dummy());
    // The formats are swapped against the test above: WAV as music and Ogg as the effect.
    player.playMusic(ClipMaker::wav("sound/music.wav", 0.5));
    EXPECT_TRUE(player.isMusicPlaying());
    player.playEffect(ClipMaker::ogg("sound/effect.ogg", 0.5));
    EXPECT_TRUE(player.isEffectPlaying());
}

TEST_F(SdlAudioPlayerTest, ANewEffectCutsOffTheOneStillPlaying) {
    SdlAudioPlayer player(log, dummy());
    // The wait below is 1.5 s, less than the 3 s of this clip, so it can't succeed unless the long
    // clip was cut off.
    const AudioClipHandle longClip = ClipMaker::wav("sound/long.wav", 3.0);
    const AudioClipHandle shortClip = ClipMaker::wav("sound/short.wav", 0.05);
    player.playEffect(longClip);
    player.playEffect(shortClip);
    // Had the long one gone on beside it, a voice would still play after the short one.
    EXPECT_TRUE(waitFor([] { return Mix_Playing(-1) == 0; }, 1.5));
    player.playEffect(longClip);
    player.stopEffect();
    EXPECT_FALSE(player.isEffectPlaying());
}

TEST_F(SdlAudioPlayerTest, OneShotsTakeTheirOwnVoicesAndTheOldestGivesWay) {
    // Three voices: the effects channel and two for one-shots.
    SdlAudioPlayer player(log, dummy(3));
    const AudioClipHandle award = ClipMaker::wav("sound/award.wav", 3.0);
    player.playEffect(ClipMaker::wav("sound/page.wav", 3.0));
    player.playOneShot(award, 0.5F);
    player.playOneShot(award, 0.5F);
    // The third one-shot finds both one-shot voices busy, since the clips last 3 s, and must reuse
    // one. The count stays at 3: one effect and two one-shots.
    player.playOneShot(award, 0.5F);
    EXPECT_EQ(Mix_Playing(-1), 3);
    // The effects channel was never taken by a one-shot, and has its own volume.
    EXPECT_TRUE(player.isEffectPlaying());
    // A volume of -1 asks without changing. SDL_mixer counts up to 128, so 0.5 gives 64 and 0.25
    // gives 32; setting the effects volume reaches channel 0 and leaves a one-shot at its own.
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    EXPECT_EQ(Mix_Volume(2, -1), 64);
    player.setEffectsVolume(0.25F);
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    EXPECT_EQ(Mix_Volume(1, -1), 64);
}

TEST_F(SdlAudioPlayerTest, VolumesAreClampedAndReachTheMixer) {
    SdlAudioPlayer player(log, dummy());
    player.setMusicVolume(0.5F);
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.5F);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // 7.0 is held as 1.0 and sent as 128, so what the player reports and what the mixer uses
    // agree.
    player.setMusicVolume(7.0F);
    EXPECT_FLOAT_EQ(player.musicVolume(), 1.0F);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    player.setEffectsVolume(-3.0F);
    EXPECT_FLOAT_EQ(player.effectsVolume(), 0.0F);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
}

TEST_F(SdlAudioPlayerTest, ClipsAreDecodedOnceByFileUnlessTheirBytesChange) {
    SdlAudioPlayer player(log, dummy());
    const AudioClipHandle click = ClipMaker::wav("sound/click.wav", 0.05);
    player.playEffect(click);
    player.playEffect(click);
    player.playOneShot(click, 1.0F);
    // Three plays, as an effect and as a one-shot, share one decoded clip.
    EXPECT_EQ(player.cachedClipCount(), 1U);
    player.playMusic(ClipMaker::ogg("sound/theme.ogg", 0.2));
    // A second handle, encoded anew with the same name and bytes, must not add a third entry.
    // Music and effects count towards the same total.
    player.playMusic(ClipMaker::ogg("sound/theme.ogg", 0.2));
    EXPECT_EQ(player.cachedClipCount(), 2U);
    // Same name, other bytes (a new music bundle): decoded again, so a broken one fails.
    const AudioClipHandle broken{"sound/click.wav", AudioFormat::Wav, "RIFF....WAVEjunk"};
    EXPECT_THROW(player.playEffect(broken), GameError);
    const AudioClipHandle brokenTheme{"sound/theme.ogg", AudioFormat::Ogg, "OggS but not really"};
    EXPECT_THROW(player.playMusic(brokenTheme), GameError);
}

TEST_F(SdlAudioPlayerTest, BadClipsFailNamingTheirFileAndLeaveTheMusicPlaying) {
    SdlAudioPlayer player(log, dummy());
    player.playMusic(ClipMaker::wav("sound/theme.wav", 1.0));
    const AudioClipHandle junk{"sound/Quests/page_slip.ogg", AudioFormat::Ogg,
                               "this is not an audio file at all"};
    const AudioClipHandle empty{"sound/Award/award_sound.wav", AudioFormat::Wav, ""};

    EXPECT_NE(messageOf([&] { player.playEffect(junk); }).find("sound/Quests/page_slip.ogg"),
              std::string::npos);
    EXPECT_NE(messageOf([&] { player.playOneShot(junk, 1.0F); }).find("page_slip.ogg"),
              std::string::npos);
    // This asks the channel that is already playing: the junk has to be refused before the current
    // music is stopped.
    const std::string musicFailure = messageOf([&] { player.playMusic(junk); });
    EXPECT_NE(musicFailure.find("sound/Quests/page_slip.ogg"), std::string::npos) << musicFailure;
    EXPECT_NE(messageOf([&] { player.playEffect(empty); }).find("award_sound.wav is empty"),
              std::string::npos);
    EXPECT_TRUE(player.isMusicPlaying());
    // Just the theme; a clip that failed leaves no entry in the cache.
    EXPECT_EQ(player.cachedClipCount(), 1U);
}

TEST_F(SdlAudioPlayerTest, NoAudioDeviceMeansSilenceLoggedOnce) {
    SdlAudioPlayer::Options options = dummy();
    options.driver = "no-such-driver";
    // The constructor doesn't throw when the driver can't be opened: it logs one error and the
    // player goes on silently.
    SdlAudioPlayer player(log, options);
    EXPECT_TRUE(player.isSilent());
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_NE(log.errorLines()[0].find("silent"), std::string::npos) << log.errorLines()[0];

    // Everything still works, nothing is decoded, and the music channel keeps its state.
    player.setMusicVolume(0.3F);
    player.playMusic(ClipMaker::ogg("sound/theme.ogg", 0.1));
    player.playEffect(ClipMaker::wav("sound/click.wav", 0.1));
    player.playOneShot(ClipMaker::wav("sound/award.wav", 0.1), 1.0F);
    // Looping music has no end of its own, so it counts as playing until stopMusic; an effect that
    // plays once counts as over at once.
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_FALSE(player.isEffectPlaying());
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.3F);
    player.stopMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_EQ(player.cachedClipCount(), 0U);
    EXPECT_EQ(log.errorLines().size(), 1U);
}

TEST_F(SdlAudioPlayerTest, OnlyOnePlayerAtATimeAndTheNextOneOpensAfterIt) {
    {
        const SdlAudioPlayer first(log, dummy());
        EXPECT_THROW(SdlAudioPlayer(log, dummy()), GameError);
    }
    // Opens because the first player closed the mixer at the end of its scope.
    const SdlAudioPlayer again(log, dummy());
    EXPECT_FALSE(again.isSilent());
    EXPECT_THROW(SdlAudioPlayer(log, dummy(1)), GameError);
}

// The two interface sounds the game ships, found as the game asks for them.
TEST_F(SdlAudioPlayerTest, TheShippedClicksPlay) {
    const DiskContentFiles files(INKVALE_CONTENT_DIR);
    Resources::current().bind(files);
    SdlAudioPlayer player(log, dummy());
    for (const char* path :
         {"Sound/Menu/buttons/might_button_blick", "Sound/Menu/buttons/hard_button_click"}) {
        // The paths carry no extension, so the format tells which kind of file the lookup settled
        // on.
        const AudioClipHandle& clip = Resources::current().audio(path);
        EXPECT_EQ(clip.format, AudioFormat::Wav) << path;
        player.playEffect(clip);
        EXPECT_TRUE(player.isEffectPlaying()) << path;
    }
    // A click the content lacks fails naming the path it was asked by.
    try {
        (void)Resources::current().audio("Sound/Menu/buttons/no_such_click");
        FAIL() << "no failure";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("Sound/Menu/buttons/no_such_click"),
                  std::string::npos)
            << error.what();
    }
    // Unbound while files still exists, since it is a local of this test.
    Resources::current().unbind();
}

}  // namespace
}  // namespace inkvale::test
