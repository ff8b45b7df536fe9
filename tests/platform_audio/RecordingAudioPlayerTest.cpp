/*
 * Checks the volume clamp, the binding of the current player to a Process, and the recording
 * player that tests use in place of real sound. The recorder keeps the state of its music and
 * effect channels and notes plays, volume changes and the music stop as lines of text, which are
 * compared in order. A clip named to failOn makes it throw before that state changes.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"

namespace inkvale::test {
namespace {

using Strings = std::vector<std::string>;

AudioClipHandle clip(const std::string& file) {
    return {file, AudioFormat::Ogg, "bytes"};
}

TEST(AudioPlayerTest, VolumesAreHeldToZeroToOne) {
    EXPECT_FLOAT_EQ(AudioPlayer::clampVolume(0.3F), 0.3F);
    EXPECT_FLOAT_EQ(AudioPlayer::clampVolume(1.5F), 1.0F);
    EXPECT_FLOAT_EQ(AudioPlayer::clampVolume(-0.1F), 0.0F);
    // Comparisons with NaN are false, so a plain clamp would let it through; it has to come out as
    // silence.
    EXPECT_FLOAT_EQ(AudioPlayer::clampVolume(std::numeric_limits<float>::quiet_NaN()), 0.0F);
    EXPECT_FLOAT_EQ(AudioPlayer::clampVolume(std::numeric_limits<float>::infinity()), 1.0F);
}

TEST(AudioPlayerTest, ThePlayerIsBoundPerProcessAndUnboundWithItsBinding) {
    const Process process;
    EXPECT_FALSE(AudioPlayer::isBound());
    EXPECT_THROW((void)AudioPlayer::current(), GameError);
    {
        RecordingAudioPlayer player;
        // Declared after the player, so it is destroyed first and the player is unbound while it
        // still exists.
        const Binding<AudioPlayer> binding(player);
        EXPECT_EQ(&AudioPlayer::current(), &player);
        {
            // A nested Process becomes the current one and starts with no player; when it ends,
            // the outer one is current again with its binding.
            const Process inner;
            EXPECT_FALSE(AudioPlayer::isBound());
        }
        EXPECT_TRUE(AudioPlayer::isBound());
    }
    // The binding went with the player: nothing dangles.
    EXPECT_FALSE(AudioPlayer::isBound());
}

TEST(RecordingAudioPlayerTest, TwoChannelsKeepTheirOwnStateAndVolume) {
    RecordingAudioPlayer player;
    player.setMusicVolume(0.3F);
    player.setEffectsVolume(2.0F);
    player.playMusic(clip("sound/Menu/menu_bckgr_loop.ogg"));
    player.playEffect(clip("sound/Menu/buttons/might_button_blick.wav"));
    player.playEffect(clip("sound/Quests/page_slip.ogg"));
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_EQ(player.effect(), "sound/Quests/page_slip.ogg");
    player.finishEffect();
    EXPECT_FALSE(player.isEffectPlaying());
    EXPECT_TRUE(player.isMusicPlaying());
    player.playOneShot(clip("sound/Award/award_sound.ogg"), 0.25F);
    player.stopMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.3F);
    EXPECT_FLOAT_EQ(player.effectsVolume(), 1.0F);
    // Volumes are noted as clamped, so 2.0 appears as 1. finishEffect is not among the calls: it
    // plays the part of a clip reaching its end, not of a request to the player.
    EXPECT_EQ(player.calls(), (Strings{"music volume 0.3", "effects volume 1",
                                       "music sound/Menu/menu_bckgr_loop.ogg",
                                       "effect sound/Menu/buttons/might_button_blick.wav",
                                       "effect sound/Quests/page_slip.ogg",
                                       "one-shot sound/Award/award_sound.ogg 0.25", "stop music"}));
}

TEST(RecordingAudioPlayerTest, AFailingClipThrowsNamingItAndLeavesTheChannelAsItWas) {
    RecordingAudioPlayer player;
    player.playMusic(clip("sound/a.ogg"));
    player.failOn("sound/broken.ogg");
    try {
        player.playMusic(clip("sound/broken.ogg"));
        FAIL() << "no failure";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("sound/broken.ogg"), std::string::npos);
    }
    // The failed clip must not replace the music already set, nor mark the idle effect channel as
    // playing.
    EXPECT_EQ(player.music(), "sound/a.ogg");
    EXPECT_THROW(player.playEffect(clip("sound/broken.ogg")), GameError);
    EXPECT_FALSE(player.isEffectPlaying());
    EXPECT_THROW(player.playOneShot(clip("sound/broken.ogg"), 1.0F), GameError);
}

}  // namespace
}  // namespace inkvale::test
