#pragma once

#include "platform/resources/AudioClipHandle.h"

namespace inkvale {

// The game's sound: two channels, as the music controller uses them.
// - Music: one looping clip at a time; playing another replaces it.
// - Effects: one clip at a time, played once; a new one cuts off the one still playing.
// Besides those, a one-shot clip may play on a voice of its own with its own volume (the
// award popup's sound), without cutting off the effects channel.
//
// Clips are the files Resources::audio hands out ("Sound/..." to .ogg or .wav) or clips
// taken from a downloaded bundle; a player may keep what it decoded by the clip's file
// name. A clip that cannot be decoded fails with a GameError naming its file. Volumes are
// held to 0..1 (anything else, NaN too, to the nearer end or 0).
//
// One player serves the process: app/ binds its player with a Binding<AudioPlayer> and game
// code reaches it through AudioPlayer::current().
class AudioPlayer {
public:
    virtual ~AudioPlayer();
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // --- Music ------------------------------------------------------------------------
    virtual void playMusic(const AudioClipHandle& clip) = 0;
    virtual void stopMusic() = 0;
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float musicVolume() const = 0;

    // --- Effects ----------------------------------------------------------------------
    virtual void playEffect(const AudioClipHandle& clip) = 0;
    virtual void stopEffect() = 0;
    [[nodiscard]] virtual bool isEffectPlaying() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    [[nodiscard]] virtual float effectsVolume() const = 0;

    // Plays the clip once on a free voice at `volume`; with no voice free, the oldest
    // one-shot gives way.
    virtual void playOneShot(const AudioClipHandle& clip, float volume) = 0;

    // --- The process's player -----------------------------------------------------------
    // The player bound in the current Process; GameError naming the port when none is.
    static AudioPlayer& current();
    // False too when there is no Process.
    static bool isBound();

    // A volume held to 0..1; NaN is 0.
    [[nodiscard]] static float clampVolume(float volume);
};

}  // namespace inkvale
