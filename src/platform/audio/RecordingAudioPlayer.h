#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"

namespace inkvale {

// Plays nothing and remembers everything, for tests of the game's sound logic. Music plays
// from playMusic until stopMusic; an effect plays until the next effect, stopEffect or
// finishEffect (the clip's natural end, which a test decides).
//
// `calls()` lists what was asked, one line each: "music FILE", "stop music",
// "music volume 0.5", "effect FILE", "stop effect", "effects volume 0.25",
// "one-shot FILE 0.3". Volumes are written as given to the player, after clamping.
class RecordingAudioPlayer final : public AudioPlayer {
public:
    void playMusic(const AudioClipHandle& clip) override;
    void stopMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override { return !music_.empty(); }
    void setMusicVolume(float volume) override;
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }

    void playEffect(const AudioClipHandle& clip) override;
    void stopEffect() override;
    [[nodiscard]] bool isEffectPlaying() const override { return !effect_.empty(); }
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

    void playOneShot(const AudioClipHandle& clip, float volume) override;

    // The file of the music playing, or empty.
    [[nodiscard]] const std::string& music() const { return music_; }
    // The file of the effect playing, or empty.
    [[nodiscard]] const std::string& effect() const { return effect_; }
    // The effect reached its end.
    void finishEffect() { effect_.clear(); }

    // Playing a clip of this file fails as an undecodable clip would.
    void failOn(const std::string& file) { failing_.insert(file); }

    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void checkDecodable(const AudioClipHandle& clip) const;

    std::string music_;
    std::string effect_;
    float musicVolume_ = 1.0F;
    float effectsVolume_ = 1.0F;
    std::set<std::string> failing_;
    std::vector<std::string> calls_;
};

}  // namespace inkvale
