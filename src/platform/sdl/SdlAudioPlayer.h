#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioPlayer.h"

namespace inkvale {

class LogSink;

// The AudioPlayer on SDL_mixer. Music streams through Mix_PlayMusic, looping; the effects
// channel is mixer channel 0, kept for it; one-shots take the other voices. OGG and WAV.
// Decoded clips are kept by file name (a clip of the same name but other bytes is decoded
// again), so a click costs one decode per run.
//
// When no audio device opens (none there, or SDL_AUDIODRIVER names one that fails) the
// player logs that once and goes silent: every call works and the channels keep their
// state (music counts as playing until stopped, effects never do), but nothing is decoded
// or heard.
//
// SDL_mixer is one per program: a second player while one lives fails.
class SdlAudioPlayer final : public AudioPlayer {
public:
    struct Options {
        // The SDL audio driver to use ("dummy" in tests); empty: SDL's choice.
        std::string driver;
        int frequency = 44100;
        // Sample frames per mixing chunk: small enough that a click is not late.
        int chunkFrames = 1024;
        // Mixer voices: the effects channel and the one-shots.
        int voices = 8;
    };

    explicit SdlAudioPlayer(LogSink& log);
    SdlAudioPlayer(LogSink& log, const Options& options);
    ~SdlAudioPlayer() override;

    void playMusic(const AudioClipHandle& clip) override;
    void stopMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }

    void playEffect(const AudioClipHandle& clip) override;
    void stopEffect() override;
    [[nodiscard]] bool isEffectPlaying() const override;
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

    void playOneShot(const AudioClipHandle& clip, float volume) override;

    // No device opened: nothing is heard.
    [[nodiscard]] bool isSilent() const { return silent_; }
    // Clips decoded and kept.
    [[nodiscard]] std::size_t cachedClipCount() const;

private:
    // The decoded clips, in SDL_mixer's types.
    struct Clips;

    LogSink& log_;
    bool silent_ = false;
    bool sdlAudioStarted_ = false;
    int voices_ = 0;
    float musicVolume_ = 1.0F;
    float effectsVolume_ = 1.0F;
    // Silent mode's stand-in for Mix_PlayingMusic.
    bool silentMusicPlaying_ = false;
    std::unique_ptr<Clips> clips_;
};

}  // namespace inkvale
