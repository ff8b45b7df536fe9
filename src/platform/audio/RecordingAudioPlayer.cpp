/*
 * Writes each playback request down as a line of text and keeps just enough state to answer what
 * is playing and how loud. A clip marked by failOn throws from checkDecodable, after the request
 * is logged.
 */
#include "platform/audio/RecordingAudioPlayer.h"

#include <sstream>

#include "platform/GameError.h"

namespace inkvale {

namespace {

// Stream formatting gives "0.5", where std::to_string would give "0.500000".
std::string volumeText(float volume) {
    std::ostringstream out;
    out << volume;
    return out.str();
}

}  // namespace

void RecordingAudioPlayer::checkDecodable(const AudioClipHandle& clip) const {
    if (failing_.contains(clip.file)) {
        throw GameError("Cannot decode the audio clip " + clip.file);
    }
}

void RecordingAudioPlayer::playMusic(const AudioClipHandle& clip) {
    calls_.push_back("music " + clip.file);
    // Throws before music_ changes, so a failed clip leaves the earlier music playing.
    checkDecodable(clip);
    music_ = clip.file;
}

void RecordingAudioPlayer::stopMusic() {
    calls_.emplace_back("stop music");
    music_.clear();
}

void RecordingAudioPlayer::setMusicVolume(float volume) {
    // Clamped first, so a request for 1.5 is logged as "music volume 1".
    musicVolume_ = clampVolume(volume);
    calls_.push_back("music volume " + volumeText(musicVolume_));
}

void RecordingAudioPlayer::playEffect(const AudioClipHandle& clip) {
    calls_.push_back("effect " + clip.file);
    checkDecodable(clip);
    effect_ = clip.file;
}

void RecordingAudioPlayer::stopEffect() {
    calls_.emplace_back("stop effect");
    effect_.clear();
}

void RecordingAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    calls_.push_back("effects volume " + volumeText(effectsVolume_));
}

void RecordingAudioPlayer::playOneShot(const AudioClipHandle& clip, float volume) {
    calls_.push_back("one-shot " + clip.file + " " + volumeText(clampVolume(volume)));
    checkDecodable(clip);
}

}  // namespace inkvale
